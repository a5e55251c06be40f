#include "gameplay/BaseBoxGrid.h"

#include "device/AudioManager.h"
#include "device/Vibrator.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BasketObject.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/GamePlay.h"
#include "gameplay/HudAccess.h"
#include "gameplay/ItemController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "gameplay/RewardedBoxRenderController.h"
#include "gameplay/SparkleBurst.h"
#include "gameplay/WrongObject.h"
#include "platform/core/CallerCheck.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Plane.h"
#include "platform/render/MeshFilter.h"

namespace pw {

namespace {

const GameConfig& Config() { return GamePlay::Config(); }

// Null without a manager or a selection, so callers have to test it.
BasketController* SelectedBasket() {
    return BasketManager::Instance ? BasketManager::Instance->selectedBasket.get() : nullptr;
}

// The feedback of every change to a grid: a medium buzz and the drop sound.
void ChangeFeedback() {
    Vibrator::VibratorMedium();
    if (AudioManager::Instance) AudioManager::Instance->PlaySound("SpawnDespawn", 0.75f);
}

}  // namespace

void BaseBoxGrid::Awake() {
    if (auto* rewarded = GetComponentInChildren<RewardedBoxRenderController>(true)) {
        // The look belongs to a child; should it sit on the box itself, hide only the marker so
        // that the box stays.
        if (&rewarded->gameObject() == &gameObject())
            rewarded->SetEnabled(false);
        else
            rewarded->gameObject().SetActive(false);
    }
    // The member has the same name as its type and hides it here, hence the full qualification.
    BoxConroller = GetComponentInChildren<::pw::BoxConroller>();
    SetGrid();
}

GridClass& BaseBoxGrid::OutsideCell() {
    CallerBug("BaseBoxGrid::Cell: the cell lies outside the grid");
    struct Scratch {
        GridClass cell;
    };
    GridClass& scratch = Engine::Get().Own<Scratch>().cell;
    scratch = GridClass();  // nothing written by an earlier caller survives
    return scratch;
}

void BaseBoxGrid::SetGrid() {
    if (!CallerCheck(sizeX >= 0 && sizeY >= 0 && sizeZ >= 0, "BaseBoxGrid::SetGrid: a negative grid size")) {
        // All three sizes drop to 0, leaving an empty grid; a negative size cast to size_t below
        // would ask for a huge allocation.
        sizeX = sizeY = sizeZ = 0;
    }
    const float n = gridSize;
    // Replaces the cells, so a second call forgets which goods stand where without destroying
    // them.
    grids.assign(static_cast<size_t>(sizeX) * sizeY * sizeZ, GridClass());
    for (int i = 0; i < sizeX; ++i)
        for (int j = 0; j < sizeY; ++j)
            for (int k = 0; k < sizeZ; ++k) {
                GridClass& c = Cell(i, j, k);
                // Centres the grid on the box, apart from sideOffset. With cell size 1, four
                // columns and no offset, x runs from -1.5 to 1.5; four rows run the other way,
                // from z = 1.5 down to -1.5. The height is the bottom of the layer.
                c = GridClass(Vector3(sideOffset + n * i + n / 2 - n * sizeX / 2, gridCellHeight * k,
                                      n * sizeY / 2 - n / 2 - n * j),
                              false, false, nullptr);
                c.Coord = {i, j, k};
                c.XY = {i, j};
            }
    const size_t columns = static_cast<size_t>(sizeX) * sizeY;
    m_usedArea.assign(columns, 0);
    // Candidates always start inside the grid, so a column count bounds both working lists.
    m_allStartCoords.clear();
    m_allStartCoords.reserve(columns);
    m_startCoords.clear();
    m_startCoords.reserve(columns);
    PlacedBasketObjects.reserve(grids.size());
}

// Finds the column under a point in the box's local space by testing each cell's square on the
// floor. The comparisons are strict, so a point exactly on a border between two cells belongs to
// neither.
bool BaseBoxGrid::GetGridCoord(const Vector3& pos, int& iox, int& ioy) const {
    const float h = gridSize / 2;
    const float extend = Config().BoxExtendX1;
    for (int i = 0; i < sizeX; ++i)
        for (int j = 0; j < sizeY; ++j) {
            // Without a layer there is no cell 0 whose position could be read.
            if (sizeZ < 1) continue;
            const Vector3& c = Cell(i, j, 0).localGridPosition;
            // The last column also accepts points up to BoxExtendX1 beyond its right edge.
            const float e = (i == sizeX - 1) ? extend : 0.0f;
            if (pos.x > c.x - h && pos.z < c.z + h && pos.z > c.z - h && pos.x < c.x + h + e) {
                iox = i;
                ioy = j;
                return true;
            }
        }
    iox = 0;
    ioy = 0;
    return false;
}

// Starts a new touch. Until the next call, columns that a drop or an erase has changed take no
// further good and give none up, so one drag cannot stack or strip the same column repeatedly.
void BaseBoxGrid::OnTouchDown() { std::fill(m_usedArea.begin(), m_usedArea.end(), 0); }

bool BaseBoxGrid::IsUsed(int x, int y) const {
    // Outside columns count as unused, which lets CheckCanPlace go on to its own border test and
    // report outBorder.
    if (x < 0 || x >= sizeX || y < 0 || y >= sizeY) return false;
    return m_usedArea[static_cast<size_t>(x) * sizeY + y] != 0;
}

void BaseBoxGrid::MarkUsed(int x, int y) {
    if (x < 0 || x >= sizeX || y < 0 || y >= sizeY) return;
    m_usedArea[static_cast<size_t>(x) * sizeY + y] = 1;
}

bool BaseBoxGrid::PlaceObject(bool pressDown) {
    LevelManager* lm = LevelManager::Instance;
    BasketController* basket = SelectedBasket();
    if (!lm || !lm->ActiveBox || !BoxConroller || !BoxConroller->IsReady || !basket) return false;
    m_hasWrongPos = false;

    // The pointer's ray meets the box's floor plane (through the box, normal = the box's up).
    Camera* cam = PointerCamera();
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay(Engine::Get().input().mousePosition());
    const Plane floor(transform().up(), transform().position());
    float enter = 0;
    if (!floor.Raycast(ray, enter)) return false;
    const Vector3 local = transform().InverseTransformPoint(ray.GetPoint(enter));
    int x = 0, y = 0;
    if (!GetGridCoord(local, x, y)) return false;

    if (basket->HasActiveObject()) {
        const BasketObject* good = basket->BasketObject.get();
        if (PlaceObject(x, y, good)) {
            basket->OnPlaceObject();
            lm->OnPlaceObject();
            if (GuideScreen* guide = CurrentGuide()) guide->OnPlaceObject();
            return true;
        }
        if (m_hasWrongPos && good && good->correspondingObject)
            SpawnWrongObject(m_wrongPos.x, m_wrongPos.y, m_wrongPos.z, good->correspondingObject->ObjectData,
                             good->correspondingObject);
        return false;
    }
    if (pressDown) basket->NoObjectShake();
    return false;
}

Camera* BaseBoxGrid::PointerCamera() {
    // Finding the main camera walks every scene and allocates, once per drag event; the one found
    // last serves for as long as it is still an active camera tagged as the main one.
    Camera* cam = m_pointerCamera.get();
    if (cam && cam->isActiveAndEnabled() && cam->gameObject().tag() == "MainCamera") return cam;
    cam = Camera::main();
    m_pointerCamera = cam;
    return cam;
}

bool BaseBoxGrid::PlaceObject(int inputX, int inputY, const BasketObject* g) {
    if (!g || !g->correspondingObject) {
        Log().error("box grid '{}': the selected good has no placed-good template", gameObject().name());
        return false;
    }
    // Copied from the template, so the size is known before anything is instantiated.
    const ObjectData od = g->correspondingObject->ObjectData;

    m_allStartCoords.clear();
    // Collects each origin whose footprint would cover the touched cell. A good 2 wide touched at
    // x = 3 can start at x = 2 or 3; origins outside the grid are dropped.
    for (int i = inputX - od.XSize + 1; i <= inputX; ++i) {
        if (i < 0 || i >= sizeX) continue;
        for (int j = inputY - od.YSize + 1; j <= inputY; ++j) {
            if (j < 0 || j >= sizeY) continue;
            m_allStartCoords.push_back({i, j});  // unique by construction: the set needs no check
        }
    }

    // A box 4 layers high has 3 start layers, 0 to 2, for a good of height 2. The lowest layer
    // with a fitting origin wins, so priorities are compared within one layer only.
    const int layers = sizeZ - od.ZSize + 1;
    for (int startZ = 0; startZ < layers; ++startZ) {
        glm::ivec2 origin;
        if (CheckPlaceCoord(startZ, od, origin)) {
            SpawnObject(origin.x, origin.y, startZ, od, g);
            return true;
        }
    }
    // Only a good at least two layers taller than the box shows its ghost; one layer taller does not.
    if (layers < 0) {
        m_hasWrongPos = true;
        m_wrongPos = {inputX, inputY, 0};
    }
    return false;
}

bool BaseBoxGrid::CheckPlaceCoord(int startZ, const ObjectData& od, glm::ivec2& outStartCoord) {
    m_startCoords.clear();
    for (const glm::ivec2& origin : m_allStartCoords) {
        bool allInclude = true, outBorder = false;
        if (CheckCanPlace(origin, startZ, od, allInclude, outBorder)) {
            const StartCoord c{origin.x, origin.y, GetPlacePriority(origin, startZ, od)};
            // Insertion keeps the list ordered, highest priority first and collection order among
            // equals, without the temporary buffer a stable sort would allocate.
            auto at = m_startCoords.end();
            while (at != m_startCoords.begin() && (at - 1)->priority < c.priority) --at;
            m_startCoords.insert(at, c);
        } else if (!allInclude && !outBorder) {
            // Later origins and layers overwrite this, so the ghost shows at the last partly
            // blocked origin tried.
            m_hasWrongPos = true;
            m_wrongPos = {origin.x, origin.y, startZ};
        }
    }
    if (m_startCoords.empty()) {
        outStartCoord = {0, 0};
        return false;
    }
    outStartCoord = {m_startCoords.front().x, m_startCoords.front().y};
    return true;
}

// Tests one origin and also says why it fails. allInclude stays true while all cells looked at
// were occupied; outBorder is true when the good would leave the grid. A good of two cells with
// one occupied and one free ends with both false, which CheckPlaceCoord takes as a near miss worth
// a ghost.
bool BaseBoxGrid::CheckCanPlace(glm::ivec2 startCoord, int startZ, const ObjectData& od, bool& allInclude,
                                bool& outBorder) const {
    allInclude = true;
    outBorder = false;
    bool fits = true;
    for (int i = 0; i < od.XSize; ++i)
        for (int j = 0; j < od.YSize; ++j) {
            const int a = startCoord.x + i, b = startCoord.y + j;
            if (IsUsed(a, b)) return false;
            for (int k = 0; k < od.ZSize; ++k) {
                // Set before the test and cleared after it, so the early return leaves it true.
                outBorder = true;
                if (!Contains(a, b, startZ + k)) return false;
                outBorder = false;
                if (Cell(a, b, startZ + k).HasObject()) {
                    // One free and one occupied cell already settle the answer, so the rest need
                    // no look.
                    if (!allInclude) return false;
                    fits = false;
                } else {
                    allInclude = false;
                }
            }
        }
    return fits;
}

int BaseBoxGrid::GetPlacePriority(glm::ivec2 startCoord, int startZ, const ObjectData& od) const {
    // Bonus for resting on a single good; it is not given on the floor layer or to a good of one
    // column.
    const bool support = startZ >= 1 && !(od.XSize == 1 && od.YSize == 1);
    int sum = 0;
    const ObjectGridDataContainer* below = nullptr;
    bool same = support;
    // Runs one cell beyond the footprint on each side, corners included. Each ring cell that is
    // outside the grid or occupied adds 1, so snug places score higher.
    for (int i = -1; i <= od.XSize; ++i)
        for (int j = -1; j <= od.YSize; ++j) {
            const int a = startCoord.x + i, b = startCoord.y + j;
            const bool ring = i < 0 || i >= od.XSize || j < 0 || j >= od.YSize;
            if (ring) {
                if (!Contains(a, b, startZ) || Cell(a, b, startZ).HasObject()) ++sum;
                continue;
            }
            // Once same is false, under stays null, so a gap or a second good below loses the
            // bonus for good.
            const ObjectGridDataContainer* under =
                same && Contains(a, b, startZ - 1) ? Cell(a, b, startZ - 1).ObjectGrid.get() : nullptr;
            if (!under)
                same = false;
            else if (!below)
                below = under;
            else
                same = under == below;
        }
    // A 2 by 1 good on layer 1 in a corner of a larger, otherwise empty layer has 6 outside ring
    // cells; resting wholly on one good of the selected basket it scores 6 + 20 = 26, on another
    // basket's 16.
    if (same && below) sum += below->BasketController == Ref<BasketController>(SelectedBasket()) ? 20 : 10;
    return sum;
}

Vector3 BaseBoxGrid::BlockLocalPosition(int x, int y, int z, const ObjectData& od) const {
    // The cell formula of SetGrid, so that any origin (also one outside the grid) has a position.
    const float n = gridSize;
    const Vector3 c(sideOffset + n * x + n / 2 - n * sizeX / 2, gridCellHeight * z,
                    n * sizeY / 2 - n / 2 - n * y);
    // Moves from the centre of the origin cell to the centre of the footprint. With cell size 1, a
    // good 2 wide whose first cell is at x = -1.5 lands at -1.0.
    return {c.x - n / 2 + n * od.XSize / 2, c.y, c.z + n / 2 - n * od.YSize / 2};
}

Quaternion BaseBoxGrid::LandingRotation(const BasketObject& g) const {
    const Quaternion grid = BoxConroller ? BoxConroller->OpenRotationOf(transform()) : transform().rotation();
    const ObjectGridDataContainer* proto = g.correspondingObject.get();
    return proto ? grid * proto->transform().localRotation() : grid;
}

// Copies the template under the box and records it in its cells. It does not test for room: the
// caller has to have found a fitting origin, or the cells' earlier links are overwritten.
ObjectGridDataContainer* BaseBoxGrid::SpawnObject(int startX, int startY, int startZ, const ObjectData& od,
                                                  const BasketObject* basketObject) {
    const ObjectGridDataContainer& proto = *basketObject->correspondingObject;
    ObjectGridDataContainer* placed = Instantiate(proto, &transform());
    placed->gameObject().SetName(proto.gameObject().name());
    placed->transform().SetLocalPosition(BlockLocalPosition(startX, startY, startZ, od));
    if (auto* item = placed->GetComponent<ItemController>()) {
        const auto* filter = basketObject->gameObject().GetComponentInChildren<MeshFilter>();
        // The placed good is given the mesh of the basket's good, or null when that has no
        // MeshFilter.
        item->Init(filter ? &filter->sharedMesh() : nullptr);
    }
    for (int i = 0; i < od.XSize; ++i)
        for (int j = 0; j < od.YSize; ++j) {
            // Marked as used so that the same touch cannot drop another good on this one.
            MarkUsed(startX + i, startY + j);
            for (int k = 0; k < od.ZSize; ++k)
                if (Contains(startX + i, startY + j, startZ + k))
                    Cell(startX + i, startY + j, startZ + k).ObjectGrid = placed;
        }
    // Basket and box are linked before OnSpawn runs; EraseObject later needs both, to accept the
    // good and to tell its basket.
    placed->BasketController = SelectedBasket();
    placed->BoxGrid = this;
    placed->OnSpawn();
    // Glints over the top of the good, as its drop ends.
    SparkleBurst::Of(gameObject())
        .Play(transform().TransformPoint(BlockLocalPosition(startX, startY, startZ, od) +
                                         Vector3(0, gridCellHeight * float(od.ZSize), 0)),
              ObjectGridDataContainer::kDropSeconds);
    PlacedBasketObjects.push_back(placed);
    // Starts the pause during which SpawnWrongObject shows no ghost.
    m_lastSpawnObjTime = Time::time();
    ChangeFeedback();
    return placed;
}

void BaseBoxGrid::SpawnWrongObject(int startX, int startY, int startZ, const ObjectData& od,
                                   Prefab<ObjectGridDataContainer> t) {
    if (Time::time() - m_lastSpawnObjTime < Config().WrongObjectInterval) return;
    if (!BasketManager::Instance || !t) return;
    GameObject* ghost = BasketManager::Instance->SpawnWrongObject(t.object(), &transform());
    if (!ghost) return;
    // A drag over one spot shows the ghost where it already stands: its pose is written only where it
    // differs, so the ghost and its mesh are not marked moved (and posed again) at every attempt.
    Transform& g = ghost->transform();
    const Vector3 at = BlockLocalPosition(startX, startY, startZ, od);
    if (g.localPosition() != at) g.SetLocalPosition(at);
    if (g.localRotation() != Identity()) g.SetLocalRotation(Identity());
    if (g.localScale() != Vector3(1, 1, 1)) g.SetLocalScale({1, 1, 1});
    if (auto* w = ghost->GetComponent<WrongObject>()) w->Answer();
}

// Takes out the good on top of the touched one and returns true when one was removed. Goods of
// another box are refused.
bool BaseBoxGrid::EraseObject(ObjectGridDataContainer* ogc) {
    LevelManager* lm = LevelManager::Instance;
    if (!lm || !lm->ActiveBox || !BoxConroller || !BoxConroller->IsReady || !ogc ||
        ogc->BoxGrid.get() != this)
        return false;

    // Climb from the touched good to the one resting on top of it.
    ObjectGridDataContainer* target = ogc;
    for (int x = 0; x < sizeX; ++x)
        for (int y = 0; y < sizeY; ++y)
            for (int z = 0; z < sizeZ; ++z) {
                if (Cell(x, y, z).ObjectGrid.get() != target) continue;
                for (int k = z; k < sizeZ; ++k) {
                    ObjectGridDataContainer* occ = Cell(x, y, k).ObjectGrid.get();
                    if (occ && occ != target) {
                        // The scan goes on with the new target. In a column holding A, A, B, C
                        // from the bottom, touching A moves the target to B and then to C, which
                        // is the one erased.
                        target = occ;
                        break;
                    }
                }
            }

    // A good erased earlier in this frame holds no cell but still exists until the frame ends, and
    // touch rays of the same frame still hit it: erasing it again would give its basket and the
    // progress a good that was never placed.
    bool holdsCell = false;
    for (const GridClass& c : grids) {
        if (c.ObjectGrid.get() != target) continue;
        // One used column under the good is enough to refuse, so a drag cannot take out what it
        // has just dropped.
        if (IsUsed(c.XY.x, c.XY.y)) return false;
        holdsCell = true;
    }
    if (!holdsCell) return false;
    for (GridClass& c : grids)
        if (c.ObjectGrid.get() == target) {
            // The cells are freed before basket, level and guide are told, so they find the grid
            // already without the good.
            c.ObjectGrid.reset();
            MarkUsed(c.XY.x, c.XY.y);
        }

    if (BasketController* from = target->BasketController.get()) from->OnEraseObject();
    lm->OnEraseObject();
    Destroy(&target->gameObject());
    if (GuideScreen* guide = CurrentGuide()) guide->OnErase();
    ChangeFeedback();
    return true;
}

// Passes the references held in the list and the cells through the clone map; a new reference to
// something inside the box needs the same.
void BaseBoxGrid::RemapRefs(const CloneMap& m) {
    m.Remap(BoxConroller);
    for (auto& p : PlacedBasketObjects) m.Remap(p);
    for (GridClass& c : grids) m.Remap(c.ObjectGrid);
}

}  // namespace pw
