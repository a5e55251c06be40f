/*
 * Packs images left to right on shelves as high as their tallest image, moving a version at each
 * change so that a copy held elsewhere can be known as stale.
 */
#include "platform/render/UiAtlas.h"

#include <algorithm>
#include <cstddef>

namespace pw {

bool UiAtlas::Add(glm::ivec2 size, const uint8_t* coverage, int pitch, glm::ivec2& at) {
    const int pad = 1;
    if (size.x <= 0 || size.y <= 0 || size.x + 2 * pad > kSize || size.y + 2 * pad > kSize) return false;
    // After a first 10 x 20 image at (1, 1), the next goes to (12, 1); a new shelf would start at
    // y = 1 + 20 + 1 = 22.
    if (m_shelf.x + size.x + pad > kSize) {
        m_shelf = {1, m_shelf.y + m_shelfHeight + pad};
        m_shelfHeight = 0;
    }
    if (m_shelf.y + size.y + pad > kSize) return false;
    at = m_shelf;
    m_shelf.x += size.x + pad;
    m_shelfHeight = std::max(m_shelfHeight, size.y);
    for (int y = 0; y < size.y; ++y)
        std::copy_n(coverage + ptrdiff_t(y) * pitch, size.x,
                    m_pixels.begin() + ptrdiff_t(size_t(at.y + y) * kSize + size_t(at.x)));
    ++m_version;
    return true;
}

void UiAtlas::Clear() {
    std::fill(m_pixels.begin(), m_pixels.end(), uint8_t(0));
    m_shelf = {1, 1};
    m_shelfHeight = 0;
    ++m_version;
    ++m_clears;
}

}  // namespace pw
