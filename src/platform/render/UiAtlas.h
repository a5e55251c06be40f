#pragma once
// The UI's one image on the CPU: coverage bytes (drawn white with that alpha) packed on shelves, the
// font's glyphs beside the renderer's own images (a white block for plain quads, shape masks, rounded
// corners), so the whole UI samples a single texture. Needs no GL; the renderer uploads it when its
// version moves.
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace pw {

class UiAtlas {
public:
    static constexpr int kSize = 2048;

    /// Copies `size` coverage bytes (`pitch` apart, top row first) into a free place, a texel clear of
    /// its neighbours so bilinear sampling does not bleed; false when it does not fit.
    bool Add(glm::ivec2 size, const uint8_t* coverage, int pitch, glm::ivec2& at);
    /// Empties it: every place handed out is gone.
    void Clear();

    const uint8_t* Pixels() const { return m_pixels.data(); }
    /// Moves whenever something is added (or it is cleared).
    uint64_t Version() const { return m_version; }
    /// Moves only when it is cleared.
    uint64_t Clears() const { return m_clears; }
    static glm::vec2 Uv(glm::vec2 texel) { return texel / float(kSize); }

private:
    std::vector<uint8_t> m_pixels = std::vector<uint8_t>(size_t(kSize) * kSize, 0);
    glm::ivec2 m_shelf{1, 1};  // next free spot on the current shelf
    int m_shelfHeight = 0;
    uint64_t m_version = 1;
    uint64_t m_clears = 0;
};

}  // namespace pw
