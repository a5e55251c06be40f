#pragma once
// The cell grid inside a box: where a dropped good lands, which cells each placed good occupies,
// the ghost of a good that does not fit, and erasing a placed good back into its basket.
//
// Axes: grid X runs along the box's local +x (width), grid Y along the box's local -z (row 0 at the
// box's +z edge), grid Z along local +y (layers, layer 0 on the floor). A column is (x, y), a cell
// (x, y, z).
//
// The touch routing drives it on the open box: OnTouchDown at the start of a touch, then
// PlaceObject(true) / EraseObject on touch down and PlaceObject(false) / EraseObject on every drag.
// Within one touch a column changes at most once (the per-touch column lock, m_usedArea).
//
// A drop attempt allocates nothing but the placed good: the candidate set, the candidate list and
// the column lock are members sized when the grid is built and reused by every attempt.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "gameplay/GridClass.h"
#include "gameplay/ObjectData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/math/Math.h"

namespace pw {

class BoxConroller;
class BasketObject;
class Camera;
class BasketController;
class ObjectGridDataContainer;

class BaseBoxGrid : public BehaviourOf<BaseBoxGrid> {
public:
    /// A fitting candidate origin of one layer and how snugly the block would sit there.
    struct StartCoord {
        int x = 0, y = 0, priority = 0;
    };

    // ---- asset values (set on the template) ----
    int sizeX = 1;                ///< columns along grid X
    int sizeY = 1;                ///< rows along grid Y
    int sizeZ = 1;                ///< layers along grid Z
    float gridSize = 1;           ///< cell pitch in local x and z
    float gridCellHeight = 0.5f;  ///< layer height in local y
    float sideOffset = 0;         ///< shift of every cell along local x

    // ---- state ----
    /// The cells, x slowest, then y, then z fastest (see Cell()). Built by SetGrid().
    std::vector<GridClass> grids;
    /// The box's opening controller, found at creation on the box or below it.
    Ref<::pw::BoxConroller> BoxConroller;
    /// Every good placed into this grid, in placement order (erasing leaves the entries).
    std::vector<Ref<ObjectGridDataContainer>> PlacedBasketObjects;

    /// Creation: hides a RewardedBoxRenderController on the box or below, finds the BoxConroller,
    /// then SetGrid().
    void Awake() override;

    /// Builds `grids` from the asset values. Cell (i, j, k) sits at local
    /// (sideOffset + n*i + n/2 - n*sizeX/2, gridCellHeight*k, n*sizeY/2 - n/2 - n*j), n = gridSize.
    /// A negative size is a caller bug: in release the grid is built empty (all sizes 0).
    void SetGrid();
    /// Cell (x, y, z); the indices must lie inside the grid (a caller bug otherwise: in release, a
    /// blank scratch cell outside the grid answers).
    GridClass& Cell(int x, int y, int z) { return Built(x, y, z) ? grids[Index(x, y, z)] : OutsideCell(); }
    const GridClass& Cell(int x, int y, int z) const {
        return Built(x, y, z) ? grids[Index(x, y, z)] : OutsideCell();
    }
    bool Contains(int x, int y, int z) const {
        return x >= 0 && x < sizeX && y >= 0 && y < sizeY && z >= 0 && z < sizeZ;
    }

    /// Maps a point in the box's local space (height ignored) to a column. The last column reaches
    /// GameConfig.BoxExtendX1 further along +x; no other side has a margin. False and (0, 0) when
    /// the point lies on no column.
    bool GetGridCoord(const Vector3& pos, int& iox, int& ioy) const;

    /// Start of a touch on the open box: frees every column of the per-touch lock.
    void OnTouchDown();
    /// One drop attempt at the current pointer position, from the selected basket. `pressDown`:
    /// true on touch down (an empty basket then shakes), false on drags. True when a good was placed.
    bool PlaceObject(bool pressDown);
    /// Places good `g` (a basket good template) so that it covers column (inputX, inputY), on the
    /// lowest layer where some footprint fits, the best footprint by priority. False when none fits;
    /// then m_hasWrongPos / m_wrongPos may name where its ghost belongs.
    bool PlaceObject(int inputX, int inputY, const BasketObject* g);
    /// The best fitting candidate origin on layer `startZ`, by priority, the earlier-collected first
    /// among equals. Records partly blocked candidates as the wrong position.
    bool CheckPlaceCoord(int startZ, const ObjectData& od, glm::ivec2& outStartCoord);
    /// Fit test of the footprint at `startCoord` on layer `startZ`. Refusals: `allInclude` when
    /// every cell scanned was occupied (the block would just lie higher), `outBorder` when the block
    /// leaves the grid, neither when it is partly blocked (a wrong position).
    bool CheckCanPlace(glm::ivec2 startCoord, int startZ, const ObjectData& od, bool& allInclude,
                       bool& outBorder) const;
    /// How snugly a fitting block would sit: one point per wall or neighbour in the ring around its
    /// bottom layer, plus 20 (same basket) or 10 (another) for resting entirely on one good above the
    /// floor, for footprints larger than one column.
    int GetPlacePriority(glm::ivec2 startCoord, int startZ, const ObjectData& od) const;
    /// Creates the placed good for `basketObject` at origin (startX, startY) on layer startZ and
    /// marks its cells. Returns the new good.
    ObjectGridDataContainer* SpawnObject(int startX, int startY, int startZ, const ObjectData& od,
                                         const BasketObject* basketObject);
    /// Shows the ghost of placed-good template `t` at origin (startX, startY, startZ), unless a good
    /// was placed less than GameConfig.WrongObjectInterval ago.
    void SpawnWrongObject(int startX, int startY, int startZ, const ObjectData& od,
                          Prefab<ObjectGridDataContainer> t);
    /// Erase mode: removes the topmost good of the stack that `ogc` belongs to and gives it back to
    /// its basket. Refused (false) unless the box is open and ready, `ogc` lies in this grid, the
    /// good still holds cells (it was not erased already) and none of its columns changed earlier
    /// in this touch.
    bool EraseObject(ObjectGridDataContainer* ogc);

    /// The cells of one layer, x outer, y inner: a lazy range, each enumeration starts over. (A
    /// hand-made iterator: the web toolchain's library has no std::views.)
    class LayerCells {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = GridClass;
            using difference_type = std::ptrdiff_t;
            using pointer = GridClass*;
            using reference = GridClass&;
            iterator() = default;
            iterator(BaseBoxGrid* grid, int iz, int c) : m_grid(grid), m_iz(iz), m_c(c) {}
            GridClass& operator*() const {
                return m_grid->Cell(m_c / m_grid->sizeY, m_c % m_grid->sizeY, m_iz);
            }
            iterator& operator++() {
                ++m_c;
                return *this;
            }
            iterator operator++(int) {
                iterator old = *this;
                ++m_c;
                return old;
            }
            bool operator==(const iterator& other) const { return m_c == other.m_c; }

        private:
            BaseBoxGrid* m_grid = nullptr;
            int m_iz = 0;
            int m_c = 0;
        };
        iterator begin() const { return {m_grid, m_iz, 0}; }
        iterator end() const { return {m_grid, m_iz, m_count}; }

    private:
        friend class BaseBoxGrid;
        LayerCells(BaseBoxGrid* grid, int iz, int count) : m_grid(grid), m_iz(iz), m_count(count) {}
        BaseBoxGrid* m_grid;
        int m_iz;
        int m_count;
    };

    /// The cells of layer `iz`, x outer, y inner; empty when `iz` is outside the grid.
    LayerCells GetCellsByZ(int iz) { return {this, iz, (iz >= 0 && iz < sizeZ) ? sizeX * sizeY : 0}; }

    /// Local position of a block of size `od` with origin cell (x, y, z): the centre of its
    /// footprint at the floor of layer z.
    Vector3 BlockLocalPosition(int x, int y, int z, const ObjectData& od) const;
    /// The world rotation good `g` (a basket good template) has once placed here, while its box
    /// stands open: a placed copy keeps its template's pose inside the grid. A basket turns its
    /// waiting goods by it, so that they lie as they will land.
    Quaternion LandingRotation(const BasketObject& g) const;

    // ---- working state of the current attempt / touch (read by tests) ----
    bool m_hasWrongPos = false;
    glm::ivec3 m_wrongPos{0, 0, 0};
    double m_lastSpawnObjTime = 0;
    /// True when column (x, y) changed during the current touch.
    bool IsUsed(int x, int y) const;
    /// Candidate origins of the latest attempt, in collection order.
    const std::vector<glm::ivec2>& AllStartCoords() const { return m_allStartCoords; }
    /// Fitting candidates of the latest layer tested, best first.
    const std::vector<StartCoord>& StartCoords() const { return m_startCoords; }

    void RemapRefs(const CloneMap& m) override;

private:
    int Index(int x, int y, int z) const { return (x * sizeY + y) * sizeZ + z; }
    /// Inside the grid and the grid built for it.
    bool Built(int x, int y, int z) const {
        return Contains(x, y, z) && static_cast<size_t>(Index(x, y, z)) < grids.size();
    }
    /// Reports the caller bug and answers a blank cell that belongs to no grid.
    static GridClass& OutsideCell();
    void MarkUsed(int x, int y);
    /// The main camera, for the pointer's ray.
    Camera* PointerCamera();

    std::vector<uint8_t> m_usedArea;           // one flag per column (x * sizeY + y)
    std::vector<glm::ivec2> m_allStartCoords;  // candidate origins, insertion order
    std::vector<StartCoord> m_startCoords;     // fitting candidates of one layer
    Ref<Camera> m_pointerCamera;               // the main camera found last, see PointerCamera()
};

}  // namespace pw
