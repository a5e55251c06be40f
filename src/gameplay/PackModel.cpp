/*
 * Works out where goods land in boxes made of cells and keeps a playable state that can step
 * forward and back. PackModel::Of turns a level into box sizes and good blocks. PackState lays the
 * cells of all its boxes in one array and holds the model by pointer, so the model must outlive
 * the state. Tap picks a spot through FreeBlock and Priority and pushes it on a stack that
 * TakeBack pops, so goods come out strictly last first. Options, CanPlace, Hopeless and Hash
 * answer a search's questions about the current cells.
 */
#include "gameplay/PackModel.h"

#include <algorithm>

#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketObject.h"
#include "gameplay/LevelData.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/GameObject.h"

namespace pw {

namespace {

// The result depends on the order in which values are fed in, so callers must mix in a fixed
// order. For a given h, two different v give different results, because each step can be reversed
// in 64-bit arithmetic.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

int Volume(const ObjectData& od) { return od.XSize * od.YSize * od.ZSize; }

}  // namespace

int PackModel::TotalGoods() const {
    int n = 0;
    for (const Good& g : goods) n += g.count;
    return n;
}

long PackModel::GoodsCells() const {
    long n = 0;
    // The cast comes first so that the product is a long; 3 goods of 2 by 1 by 2 cells add 3 * 4 =
    // 12.
    for (const Good& g : goods) n += long(g.count) * Volume(g.block);
    return n;
}

long PackModel::BoxCells() const {
    long n = 0;
    for (const Box& b : boxes) n += long(b.sizeX) * b.sizeY * b.sizeZ;
    return n;
}

PackModel PackModel::Of(const LevelData& level) {
    PackModel m;
    for (size_t k = 0; k < level.BoxDatas.size(); ++k) {
        const GameObject* t = level.BoxDatas[k].Prefab.get();
        const BaseBoxGrid* grid = t ? t->GetComponent<BaseBoxGrid>() : nullptr;
        // One missing template or grid drops the whole model, including boxes already gathered, so
        // the caller gets no half-built level.
        if (!grid) return {};
        Box b{std::max(grid->sizeX, 0), std::max(grid->sizeY, 0), std::max(grid->sizeZ, 0), int(k)};
        // Looks back for the first box with the same template object: templates A, B, A give kinds
        // 0, 1, 0. A box with no earlier twin keeps its own index.
        for (size_t j = 0; j < k; ++j)
            if (level.BoxDatas[j].Prefab.object() == level.BoxDatas[k].Prefab.object()) {
                b.kind = int(j);
                break;
            }
        m.boxes.push_back(b);
    }
    for (const BasketData& basket : level.BasketObjects) {
        const BasketObject* good = basket.BasketObject.get();
        if (!good || !good->correspondingObject) return {};
        m.goods.push_back(
            {good->correspondingObject->ObjectData, std::max(basket.CorrespondingObjectLevelCount, 0)});
    }
    return m;
}

PackState::PackState(const PackModel& model) : m_model(&model) {
    int cells = 0;
    // Boxes follow one another in m_cell: a 2 by 2 by 3 box and then a 1 by 1 by 4 box get offsets
    // 0 and 12, with 16 cells in all.
    for (const PackModel::Box& b : model.boxes) {
        m_offset.push_back(cells);
        cells += b.sizeX * b.sizeY * b.sizeZ;
    }
    m_cell.assign(size_t(cells), 0);
    m_free = cells;
    for (const PackModel::Good& g : model.goods) {
        m_left.push_back(g.count);
        m_total += g.count;
    }
    m_stack.reserve(size_t(m_total));
    m_seen.assign(size_t(cells), 0);
    m_ids.reserve(size_t(m_total) + 1);
}

// Only the far edges are checked, so callers must pass an origin that is not negative. Index keeps
// the layers of a column next to each other, which is why one pointer per column can read all
// ZSize cells.
bool PackState::FreeBlock(int box, int x, int y, int z, const ObjectData& od) const {
    const PackModel::Box& b = m_model->boxes[size_t(box)];
    if (x + od.XSize > b.sizeX || y + od.YSize > b.sizeY || z + od.ZSize > b.sizeZ) return false;
    for (int i = 0; i < od.XSize; ++i)
        for (int j = 0; j < od.YSize; ++j) {
            const int* c = &m_cell[size_t(Index(box, x + i, y + j, z))];
            for (int k = 0; k < od.ZSize; ++k)
                if (c[k]) return false;
        }
    return true;
}

// BaseBoxGrid::GetPlacePriority on the cells: a point per wall or neighbour in the ring around the
// bottom layer, and 20 (same basket) or 10 (another) for resting wholly on one good.
int PackState::Priority(int box, int x, int y, int z, const ObjectData& od, int basket) const {
    const PackModel::Box& b = m_model->boxes[size_t(box)];
    const auto inside = [&b](int a, int c, int l) {
        return a >= 0 && a < b.sizeX && c >= 0 && c < b.sizeY && l >= 0 && l < b.sizeZ;
    };
    // Layer 0 has no cells beneath it, and a 1 by 1 footprint is excluded because it could only
    // ever rest on a single good.
    const bool support = z >= 1 && !(od.XSize == 1 && od.YSize == 1);
    int sum = 0, below = 0;
    bool same = support;
    for (int i = -1; i <= od.XSize; ++i)
        for (int j = -1; j <= od.YSize; ++j) {
            const int a = x + i, c = y + j;
            if (i < 0 || i >= od.XSize || j < 0 || j >= od.YSize) {
                // The ring includes its corners and counts cells, not goods. In an empty 3 by 3
                // box a 1 by 1 good scores 5 in a corner and 0 in the middle.
                if (!inside(a, c, z) || m_cell[size_t(Index(box, a, c, z))]) ++sum;
                continue;
            }
            // Once an empty cell or a second id turns up below, same stays false, so a good that
            // spans two others gets no bonus.
            const int under = same && inside(a, c, z - 1) ? m_cell[size_t(Index(box, a, c, z - 1))] : 0;
            if (!under)
                same = false;
            else if (!below)
                below = under;
            else
                same = under == below;
        }
    if (same && below) sum += m_stack[size_t(below - 1)].basket == basket ? 20 : 10;
    return sum;
}

bool PackState::Tap(int basket, int box, int x, int y, PackLanding* out) {
    if (basket < 0 || basket >= int(m_left.size()) || m_left[size_t(basket)] <= 0) return false;
    if (box < 0 || box >= int(m_model->boxes.size())) return false;
    const PackModel::Box& b = m_model->boxes[size_t(box)];
    if (x < 0 || x >= b.sizeX || y < 0 || y >= b.sizeY) return false;
    const ObjectData& od = m_model->goods[size_t(basket)].block;
    // With 5 layers and a good 2 high, z runs from 0 to 3; a good taller than the box gets no
    // layer and the tap fails. Layers are tried from the floor, so a good may land in a gap
    // beneath others.
    const int layers = b.sizeZ - od.ZSize + 1;
    for (int z = 0; z < layers; ++z) {
        int best = -1, bx = 0, by = 0;
        // Origins covering the column, x outer, y inner: the grid's collection order.
        for (int i = std::max(0, x - od.XSize + 1); i <= x; ++i)
            for (int j = std::max(0, y - od.YSize + 1); j <= y; ++j) {
                if (!FreeBlock(box, i, j, z, od)) continue;
                const int p = Priority(box, i, j, z, od, basket);
                // Strictly greater keeps the first of equal footprints, and starting from -1 lets
                // a fitting footprint with priority 0 win.
                if (p > best) best = p, bx = i, by = j;
            }
        if (best < 0) continue;
        // The id is the good's stack index plus one, which leaves 0 for empty cells. It stays
        // valid because only the last good is ever removed.
        const int id = int(m_stack.size()) + 1;
        for (int i = 0; i < od.XSize; ++i)
            for (int j = 0; j < od.YSize; ++j)
                for (int k = 0; k < od.ZSize; ++k) m_cell[size_t(Index(box, bx + i, by + j, z + k))] = id;
        const PackLanding at{box, bx, by, z};
        m_stack.push_back({basket, id, at});
        --m_left[size_t(basket)];
        ++m_placedTotal;
        m_free -= Volume(od);
        if (out) *out = at;
        return true;
    }
    return false;
}

void PackState::TakeBack() {
    if (m_stack.empty()) return;
    const Placement p = m_stack.back();
    m_stack.pop_back();
    const ObjectData& od = m_model->goods[size_t(p.basket)].block;
    // FreeBlock found these cells empty before the good landed, so writing 0 restores them
    // exactly.
    for (int i = 0; i < od.XSize; ++i)
        for (int j = 0; j < od.YSize; ++j)
            for (int k = 0; k < od.ZSize; ++k)
                m_cell[size_t(Index(p.at.box, p.at.x + i, p.at.y + j, p.at.z + k))] = 0;
    ++m_left[size_t(p.basket)];
    --m_placedTotal;
    m_free += Volume(od);
}

// Finds each landing by really tapping and then taking the good back, so the placement rule lives
// in Tap alone. In an empty 3 by 1 by 1 box, a 2 by 1 good lands at x = 0 from columns 0 and 1 and
// at x = 1 from column 2, which gives two options, with columns 0 and 2.
void PackState::Options(int basket, std::vector<Option>& out) {
    out.clear();
    if (basket < 0 || basket >= int(m_left.size()) || m_left[size_t(basket)] <= 0) return;
    std::fill(m_seen.begin(), m_seen.end(), 0);
    for (int k = 0; k < int(m_model->boxes.size()); ++k) {
        const PackModel::Box& b = m_model->boxes[size_t(k)];
        for (int y = 0; y < b.sizeY; ++y)
            for (int x = 0; x < b.sizeX; ++x) {
                PackLanding at;
                if (!Tap(basket, k, x, y, &at)) continue;
                TakeBack();
                // A basket's goods share one block size, so the origin cell alone identifies a
                // landing.
                char& seen = m_seen[size_t(Index(k, at.x, at.y, at.z))];
                if (seen) continue;
                seen = 1;
                out.push_back({at, x, y});
            }
    }
}

bool PackState::CanPlace(int basket) {
    if (basket < 0 || basket >= int(m_left.size()) || m_left[size_t(basket)] <= 0) return false;
    const ObjectData& od = m_model->goods[size_t(basket)].block;
    // A block that fits anywhere is reached by tapping its own origin column: the lowest layer on
    // which some footprint covering that column fits always exists then.
    for (int k = 0; k < int(m_model->boxes.size()); ++k) {
        const PackModel::Box& b = m_model->boxes[size_t(k)];
        for (int x = 0; x + od.XSize <= b.sizeX; ++x)
            for (int y = 0; y + od.YSize <= b.sizeY; ++y)
                for (int z = 0; z + od.ZSize <= b.sizeZ; ++z)
                    if (FreeBlock(k, x, y, z, od)) return true;
    }
    return false;
}

// The cheap volume test comes first: 3 goods of 4 cells need 12, so 11 free cells settle it. The
// second test asks for room for one good of each basket on its own, so false does not prove that
// everything left fits.
bool PackState::Hopeless() const {
    long needed = 0;
    for (size_t g = 0; g < m_left.size(); ++g) needed += long(m_left[g]) * Volume(m_model->goods[g].block);
    if (needed > m_free) return true;
    for (size_t g = 0; g < m_left.size(); ++g) {
        if (m_left[g] <= 0) continue;
        const ObjectData& od = m_model->goods[g].block;
        bool room = false;
        for (int k = 0; !room && k < int(m_model->boxes.size()); ++k) {
            const PackModel::Box& b = m_model->boxes[size_t(k)];
            for (int x = 0; !room && x + od.XSize <= b.sizeX; ++x)
                for (int y = 0; !room && y + od.YSize <= b.sizeY; ++y)
                    for (int z = 0; !room && z + od.ZSize <= b.sizeZ; ++z) room = FreeBlock(k, x, y, z, od);
        }
        if (!room) return true;
    }
    return false;
}

// Ids are renumbered by first appearance, so ids 7 and 3 met in that order become 0 and 1, and the
// order of placement drops out of the hash. It fills the shared scratch m_ids, so two threads must
// not hash the same state at once.
uint64_t PackState::BoxHash(int box) const {
    const PackModel::Box& b = m_model->boxes[size_t(box)];
    uint64_t h = 0x9E3779B97F4A7C15ull;
    m_ids.clear();
    const int n = b.sizeX * b.sizeY * b.sizeZ;
    const int* c = &m_cell[size_t(m_offset[size_t(box)])];
    for (int i = 0; i < n; ++i) {
        uint64_t v = 0;
        if (const int id = c[i]) {
            size_t local = 0;
            while (local < m_ids.size() && m_ids[local] != id) ++local;
            if (local == m_ids.size()) m_ids.push_back(id);
            // An empty cell stays 0. Basket 2 with local number 3 gives 1 + 3 + 768 = 772; basket
            // indexes up to 253 stay within the low eight bits.
            v = 1 + uint64_t(m_stack[size_t(id - 1)].basket + 1) + (uint64_t(local) << 8);
        }
        h = Mix(h, v);
    }
    return h;
}

uint64_t PackState::Hash() const {
    // Sorted (kind, box hash) pairs: boxes of one template are interchangeable. At most 16 boxes.
    std::pair<int, uint64_t> keyed[16];
    const size_t n = std::min<size_t>(m_model->boxes.size(), 16);
    for (size_t k = 0; k < n; ++k) keyed[k] = {m_model->boxes[k].kind, BoxHash(int(k))};
    // Mix depends on order, so without the sort, swapping the contents of two boxes of one kind
    // would change the hash.
    std::sort(keyed, keyed + n);
    uint64_t h = 0x2545F4914F6CDD1Dull;
    for (size_t k = 0; k < n; ++k) h = Mix(Mix(h, uint64_t(keyed[k].first)), keyed[k].second);
    return h;
}

}  // namespace pw
