#include "app/LevelChecker.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <numeric>
#include <ostream>
#include <unordered_set>

#include <spdlog/fmt/fmt.h>

#include "app/AssetLoader.h"
#include "app/Difficulty.h"
#include "app/GameScenes.h"
#include "framework/AssetReader.h"
#include "gameplay/AllLevels.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketData.h"
#include "gameplay/BasketManager.h"
#include "gameplay/BasketObject.h"
#include "gameplay/GamePlay.h"
#include "gameplay/Level.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelManager.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/math/ColorDifference.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/motion/TweenManager.h"
#include "platform/render/MeshRenderer.h"

namespace pw {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

const ObjectData& BlockOf(const BasketController& b) {
    return b.BasketObject->correspondingObject->ObjectData;
}

int Volume(const ObjectData& od) { return od.XSize * od.YSize * od.ZSize; }

// Where a tap landed: the good's origin cell in its box.
struct Landing {
    int box = 0, x = 0, y = 0, z = 0;
};

// Taken-back goods wait for the end-of-frame destruction; the checker runs no frames, so it
// sweeps the engine itself every so often.
constexpr int kFlushEvery = 128;

// What a frame would drop: destroyed objects, and the routines and tweens bound to them (left in
// place they slow every later destruction down). The routine and tween slots run without the clock
// moving, so nothing that waits for time or for a frame goes on, and nothing else of the engine (a
// boot scene waiting to load the game, say) runs.
void SweepEngine() {
    Engine& e = Engine::Get();
    e.FlushDestroyed();
    e.routines().RunFrame();
    e.tweens().Update();
}

}  // namespace

// ---- the search over one built level ----------------------------------------------------------------

class LevelChecker::Search {
public:
    Search(const Limits& limits, LevelReport& report) : m_limits(limits), m_report(report) {
        LevelManager* lm = LevelManager::Instance;
        for (const auto& g : lm->baseboxGrids) m_grids.push_back(g.get());
        for (const auto& b : lm->BasketControllers) m_baskets.push_back(b.get());
        m_order.resize(m_baskets.size());
        std::iota(m_order.begin(), m_order.end(), 0);
        // Goods with the fewest places to go first: the tall ones need whole free columns, then the
        // ones with the biggest footprint.
        std::stable_sort(m_order.begin(), m_order.end(), [this](int a, int b) {
            const ObjectData &p = BlockOf(*m_baskets[a]), &q = BlockOf(*m_baskets[b]);
            if (p.ZSize != q.ZSize) return p.ZSize > q.ZSize;
            return p.XSize * p.YSize > q.XSize * q.YSize;
        });
        for (BaseBoxGrid* g : m_grids) m_seen.emplace_back(g->grids.size(), 0);
        const auto& boxes = lm->LevelData->BoxDatas;
        for (size_t k = 0; k < m_grids.size(); ++k) {
            size_t j = 0;
            while (j < k && !(k < boxes.size() && boxes[j].Prefab.object() == boxes[k].Prefab.object())) ++j;
            m_kind.push_back(static_cast<int>(j));
        }
    }

    ~Search() { Flush(); }

    /// The search; on success the report holds the winning moves.
    bool Run() {
        m_t0 = Clock::now();
        // First the goods strictly in that order (a packer's habit, and quick); only when that fails,
        // every order, which also proves a level unwinnable.
        m_inOrder = true;
        m_phaseEnd = m_limits.attempts / 4;
        bool won = Dfs();
        if (!won && m_fault.empty()) {
            m_aborted = false;
            m_inOrder = false;
            m_phaseEnd = m_limits.attempts;
            won = Dfs();
        }
        m_report.attempts = m_attempts;
        m_report.deadStates = static_cast<long>(m_dead.size() + m_deadInOrder.size());
        if (won) return true;
        m_report.problem =
            !m_fault.empty() ? m_fault
            : m_aborted ? fmt::format("not proven: the search stopped after trying {} placements in {:.1f} s",
                                      m_attempts, SecondsSince(m_t0))
                        : "no sequence of taps places every good";
        return false;
    }

    /// Plays `moves` as given; a success when the last one wins the level and no earlier one does.
    Status Play(const std::vector<Move>& moves) {
        for (size_t i = 0; i < moves.size(); ++i) {
            const Move& m = moves[i];
            if (Won()) return Status::Fail(fmt::format("the level was already won before move {}", i + 1));
            if (m.basket < 0 || m.basket >= static_cast<int>(m_baskets.size()) || m.box < 0 ||
                m.box >= static_cast<int>(m_grids.size()) ||
                m_baskets[m.basket]->GetActiveObjectCount() == 0 || !Tap(m.basket, m.box, m.x, m.y, nullptr))
                return Status::Fail(fmt::format("move {} (basket {}, box {}, column {},{}) places nothing",
                                                i + 1, m.basket, m.box, m.x, m.y));
            Commit(m.basket);
        }
        if (!Won()) return Status::Fail("the moves leave goods unplaced");
        return {};
    }

private:
    static bool Won() { return GamePlay::Instance && GamePlay::Instance->GameState == GameState::Result; }

    // Asked in every loop of the search, so that no single state (a box of many columns, a pile of
    // many landing spots) can outrun the time limit. The clock is read once per 256 taps.
    bool OutOfBudget() {
        if (m_aborted) return true;
        if (m_attempts >= m_limits.attempts) m_aborted = true;
        if (m_attempts >= m_nextClockCheck) {
            m_nextClockCheck = m_attempts + 256;
            if (SecondsSince(m_t0) > m_limits.seconds) m_aborted = true;
        }
        return m_aborted;
    }

    // A player's tap on column (x, y) of box `box` with basket `basket` selected, through the grid's
    // own placement. `out` receives the landing spot.
    bool Tap(int basket, int box, int x, int y, Landing* out) {
        BasketManager::Instance->selectedBasket = m_baskets[basket];
        BaseBoxGrid& grid = *m_grids[box];
        grid.OnTouchDown();
        ++m_attempts;
        if (!grid.PlaceObject(x, y, m_baskets[basket]->BasketObject.get())) return false;
        if (out) {
            const ObjectGridDataContainer* placed = grid.PlacedBasketObjects.back().get();
            *out = {box, grid.sizeX, grid.sizeY, grid.sizeZ};
            for (const GridClass& c : grid.grids)
                if (c.ObjectGrid.get() == placed) {
                    out->x = std::min(out->x, c.Coord.x);
                    out->y = std::min(out->y, c.Coord.y);
                    out->z = std::min(out->z, c.Coord.z);
                }
        }
        return true;
    }

    // Takes the last good placed into box `box` out again, restoring its cells.
    void TakeBack(int box) {
        BaseBoxGrid& grid = *m_grids[box];
        ObjectGridDataContainer* placed = grid.PlacedBasketObjects.back().get();
        grid.PlacedBasketObjects.pop_back();
        if (!placed) return;  // destroyed already: its cells read as empty
        for (GridClass& c : grid.grids)
            if (c.ObjectGrid.get() == placed) c.ObjectGrid.reset();
        Destroy(&placed->gameObject());
        if (++m_pending >= kFlushEvery) Flush();
    }

    void Flush() {
        if (m_pending == 0) return;
        SweepEngine();
        m_pending = 0;
    }

    // What the drop attempt tells the basket and the level manager after a placement; the level
    // manager declares the win.
    void Commit(int basket) {
        m_baskets[basket]->OnPlaceObject();
        LevelManager::Instance->OnPlaceObject();
    }
    void Uncommit(int basket) {
        m_baskets[basket]->OnEraseObject();
        LevelManager::Instance->OnEraseObject();
    }

    int BasketIndex(const BasketController* b) const {
        for (size_t i = 0; i < m_baskets.size(); ++i)
            if (m_baskets[i] == b) return static_cast<int>(i);
        return -1;
    }

    // The occupancy of one box: which basket's good is in each cell, and which cells share a good
    // (numbered by first appearance, so equal packings made in another order hash alike).
    uint64_t BoxHash(const BaseBoxGrid& g) const {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        const ObjectGridDataContainer* goods[256];
        int count = 0;
        for (const GridClass& c : g.grids) {
            const ObjectGridDataContainer* o = c.ObjectGrid.get();
            uint64_t v = 0;
            if (o) {
                int id = 0;
                while (id < count && goods[id] != o) ++id;
                if (id == count && count < 256) goods[count++] = o;
                v = 1 + static_cast<uint64_t>(BasketIndex(o->BasketController.get()) + 1) +
                    (static_cast<uint64_t>(id) << 8);
            }
            h = Mix(h, v);
        }
        return h;
    }

    static uint64_t Mix(uint64_t h, uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h * 0xFF51AFD7ED558CCDull;
    }

    // The whole state. Boxes made from the same template are interchangeable, so the state does not
    // depend on which of them holds which packing.
    uint64_t Hash(std::vector<uint64_t>& boxHashes) const {
        boxHashes.resize(m_grids.size());
        std::vector<std::pair<int, uint64_t>> keyed(m_grids.size());
        for (size_t k = 0; k < m_grids.size(); ++k) {
            boxHashes[k] = BoxHash(*m_grids[k]);
            keyed[k] = {m_kind[k], boxHashes[k]};
        }
        std::sort(keyed.begin(), keyed.end());
        uint64_t h = 0x2545F4914F6CDD1Dull;
        for (const auto& [kind, bh] : keyed) h = Mix(Mix(h, static_cast<uint64_t>(kind)), bh);
        return h;
    }

    // A box whose twin (same template, same packing) comes earlier adds no new landing spots.
    bool TwinOfEarlier(size_t k, const std::vector<uint64_t>& boxHashes) const {
        for (size_t j = 0; j < k; ++j)
            if (m_kind[j] == m_kind[k] && boxHashes[j] == boxHashes[k]) return true;
        return false;
    }

    // Cells only ever fill up, so a good with no free block of its size anywhere can never be
    // placed again, whatever comes first.
    bool HasRoomFor(const ObjectData& od) const {
        for (const BaseBoxGrid* g : m_grids)
            for (int x = 0; x + od.XSize <= g->sizeX; ++x)
                for (int y = 0; y + od.YSize <= g->sizeY; ++y)
                    for (int z = 0; z + od.ZSize <= g->sizeZ; ++z) {
                        bool free = true;
                        for (int i = 0; free && i < od.XSize; ++i)
                            for (int j = 0; free && j < od.YSize; ++j)
                                for (int k = 0; free && k < od.ZSize; ++k)
                                    free = g->Cell(x + i, y + j, z + k).Empty();
                        if (free) return true;
                    }
        return false;
    }

    // No placement order can win: the free cells cannot hold the remaining goods, or one of them
    // has no room left.
    bool Hopeless() const {
        long free = 0, needed = 0;
        for (const BaseBoxGrid* g : m_grids)
            for (const GridClass& c : g->grids) free += c.Empty() ? 1 : 0;
        for (const BasketController* b : m_baskets)
            needed += long(b->GetActiveObjectCount()) * Volume(BlockOf(*b));
        if (needed > free) return true;
        for (const BasketController* b : m_baskets)
            if (b->GetActiveObjectCount() > 0 && !HasRoomFor(BlockOf(*b))) return true;
        return false;
    }

    bool Dfs() {
        if (OutOfBudget()) return false;
        std::vector<uint64_t> boxHashes;
        const uint64_t h = Hash(boxHashes);
        std::unordered_set<uint64_t>& dead = m_inOrder ? m_deadInOrder : m_dead;
        if (m_dead.count(h) || dead.count(h)) return false;
        if (Hopeless()) {
            m_dead.insert(h);
            return false;
        }
        std::vector<std::pair<Landing, Move>> landings;
        bool tried = false;
        for (int b : m_order) {
            if (m_baskets[b]->GetActiveObjectCount() == 0) continue;
            if (m_inOrder && tried) break;
            tried = true;
            // Every column of every box once; keep the distinct spots the good lands on.
            landings.clear();
            for (auto& s : m_seen) std::fill(s.begin(), s.end(), 0);
            for (int k = 0; k < static_cast<int>(m_grids.size()); ++k) {
                if (TwinOfEarlier(k, boxHashes)) continue;
                const BaseBoxGrid& g = *m_grids[k];
                for (int y = 0; y < g.sizeY; ++y)
                    for (int x = 0; x < g.sizeX; ++x) {
                        if (OutOfBudget()) return false;
                        Landing l;
                        if (!Tap(b, k, x, y, &l)) continue;
                        TakeBack(k);
                        char& seen = m_seen[k][(l.x * g.sizeY + l.y) * g.sizeZ + l.z];
                        if (seen) continue;
                        seen = 1;
                        landings.push_back({l, Move{b, k, x, y}});
                    }
            }
            // Lowest layer first (fill from the floor up), then box and row order.
            std::stable_sort(landings.begin(), landings.end(),
                             [](const auto& a, const auto& c) { return a.first.z < c.first.z; });
            for (const auto& [l, m] : landings) {
                if (OutOfBudget()) return false;
                if (!Tap(m.basket, m.box, m.x, m.y, nullptr)) {
                    // Placement must depend on the cells alone; anything else is a fault of the game.
                    m_fault = fmt::format("basket {} at box {}, column {},{} landed once and then not again",
                                          m.basket, m.box, m.x, m.y);
                    m_aborted = true;
                    return false;
                }
                Commit(m.basket);
                m_report.moves.push_back(m);
                if (Won() || Dfs()) return true;
                // Undone even when the search stops, so that the next pass starts from the build.
                m_report.moves.pop_back();
                Uncommit(m.basket);
                TakeBack(m.box);
                if (m_aborted) return false;
            }
        }
        dead.insert(h);
        return false;
    }

    Limits m_limits;
    LevelReport& m_report;
    std::vector<BaseBoxGrid*> m_grids;
    std::vector<BasketController*> m_baskets;
    std::vector<int> m_order;
    std::vector<int> m_kind;                // per box: index of the first box made from the same template
    std::vector<std::vector<char>> m_seen;  // per box: origin cells already landed on at this state
    std::unordered_set<uint64_t> m_dead;    // states from which no order of taps wins
    std::unordered_set<uint64_t> m_deadInOrder;  // states the in-order pass could not win from
    bool m_inOrder = false;
    long m_phaseEnd = 0;
    Clock::time_point m_t0;
    long m_attempts = 0;
    long m_nextClockCheck = 0;
    int m_pending = 0;
    bool m_aborted = false;
    std::string m_fault;
};

// ---- LevelChecker -----------------------------------------------------------------------------------

LevelChecker::LevelChecker(const GameConfig& config, Limits limits) : m_limits(limits) {
    const bool taken = GamePlay::Instance || LevelManager::Instance || BasketManager::Instance;
    assert(!taken && "LevelChecker builds its own stage: use an engine that runs no game scene");
    // A second level manager or basket row would take over the scene's singletons.
    if (taken) return;
    GameObject* root = GameObject::Create("Level Checker");
    root->SetActive(false);
    auto* gp = root->CreateChild("GamePlay")->AddComponent<GamePlay>();
    gp->GameConfig = config;
    GameObject* row = root->CreateChild("BasketManager");
    row->transform().SetPosition(GameScenes::kBasketRowPosition);
    row->AddComponent<BasketManager>();
    auto* lm = root->CreateChild("LevelManager")->AddComponent<LevelManager>();
    // Its start would build a level through the controller; the checker builds levels itself.
    lm->SetEnabled(false);
    root->SetActive(true);
    m_root = root;
}

LevelChecker::~LevelChecker() {
    if (OwnsStage()) {
        EndLevel();
        if (::pw::Level* piece = LevelManager::Instance->Level.get()) Destroy(&piece->gameObject());
    }
    if (GameObject* root = m_root.get()) Destroy(root);
    if (Engine::Exists()) Engine::Get().FlushDestroyed();
}

bool LevelChecker::OwnsStage() const {
    const GameObject* root = m_root.get();
    const auto mine = [root](const Component* c) {
        return root && c && c->transform().IsChildOf(&root->transform());
    };
    return mine(GamePlay::Instance) && mine(LevelManager::Instance) && mine(BasketManager::Instance);
}

Status LevelChecker::Build(const AllLevels& levels, int number) {
    if (!OwnsStage()) {
        Log().error("level check: another game scene runs in this engine; nothing is checked");
        return Status::Fail("the checker's stage is missing (another game scene runs in this engine)");
    }
    LevelManager* lm = LevelManager::Instance;
    GamePlay* gp = GamePlay::Instance;
    EndLevel();
    // The level manager reads the list it is given; point it at this one.
    lm->rewardedAllLeves = std::shared_ptr<const AllLevels>(std::shared_ptr<const AllLevels>(), &levels);
    const bool built = lm->LoadLevel(number);
    lm->rewardedAllLeves.reset();
    SweepEngine();
    if (!built) return Status::Fail("the level cannot be built (see the log)");
    gp->GameState = GameState::Gaming;
    return {};
}

void LevelChecker::EndLevel() {
    // The win of the last level started the win sequence; it must not go on into the next one.
    GamePlay* gp = GamePlay::Instance;
    gp->StopAllCoroutines();
    gp->GameState = GameState::Hall;
}

LevelChecker::LevelReport LevelChecker::Check(const AllLevels& levels, int number) {
    LevelReport r;
    r.number = number;
    const auto t0 = Clock::now();
    r.colorClash = ColorClash(levels, number);
    if (const Status built = Build(levels, number); !built) {
        r.problem = built.error;
        return r;
    }

    LevelManager* lm = LevelManager::Instance;
    long needed = 0, cells = 0;
    for (const auto& b : lm->BasketControllers) needed += long(b->InLevelCount) * Volume(BlockOf(*b));
    for (const auto& g : lm->baseboxGrids) cells += long(g->grids.size());
    if (lm->TotalCount <= 0) {
        r.problem = "the level has no goods, so it never ends";
        return r;
    }
    if (needed > cells) {
        r.problem = fmt::format("the goods need {} cells, the boxes hold {}", needed, cells);
        return r;
    }
    {
        Search search(m_limits, r);
        r.winnable = search.Run();
    }
    r.seconds = SecondsSince(t0);
    if (r.winnable && !Replay(levels, number, r.moves)) {
        r.winnable = false;
        r.problem = "the winning sequence found does not win a fresh build of the level";
    }
    return r;
}

std::vector<LevelChecker::LevelReport> LevelChecker::CheckAll(const AllLevels& levels) {
    std::vector<LevelReport> out;
    for (int i = 1; i <= static_cast<int>(levels.Levels.size()); ++i) out.push_back(Check(levels, i));
    return out;
}

bool LevelChecker::Replay(const AllLevels& levels, int number, const std::vector<Move>& moves) {
    if (!Build(levels, number)) return false;
    LevelReport scratch;
    Search play(m_limits, scratch);
    const Status won = play.Play(moves);
    if (!won) Log().warn("level check: level {}: {}", number, won.error);
    return bool(won);
}

std::string LevelChecker::ColorClash(const AllLevels& levels, int number) {
    const int index = levels.IndexFor(number);
    const auto* level =
        index < 0 ? nullptr : dynamic_cast<const LevelData*>(levels.Levels[size_t(index)].get());
    if (!level) return {};
    struct Look {
        std::string name;
        Color color;
    };
    std::vector<Look> looks;
    for (const BasketData& basket : level->BasketObjects) {
        const BasketObject* good = basket.BasketObject.get();
        const MeshRenderer* mesh =
            good ? good->gameObject().GetComponentInChildren<MeshRenderer>(true) : nullptr;
        if (!mesh || basket.CorrespondingObjectLevelCount <= 0) continue;
        const std::string& name = good->gameObject().name();
        if (std::any_of(looks.begin(), looks.end(), [&](const Look& l) { return l.name == name; })) continue;
        looks.push_back({name, mesh->drawColor()});
    }
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j)
            if (const float d = ColorDifference(looks[i].color, looks[j].color); d < kMinGoodsColorDifference)
                return fmt::format(
                    "goods \"{}\" and \"{}\" are too close in colour to tell apart (difference {:.1f}, at "
                    "least {:.0f} wanted)",
                    looks[i].name, looks[j].name, d, kMinGoodsColorDifference);
    return {};
}

std::string LevelChecker::Describe(const LevelReport& r) {
    if (!r.colorClash.empty()) return fmt::format("level {}: GOODS LOOK ALIKE: {}", r.number, r.colorClash);
    if (r.winnable)
        return fmt::format(
            "level {}: winnable in {} moves (search: {:.1f} ms, {} placements tried, {} positions ruled out)",
            r.number, r.moves.size(), r.seconds * 1000, r.attempts, r.deadStates);
    return fmt::format("level {}: NOT WINNABLE: {}", r.number, r.problem);
}

int LevelChecker::RunCommand(const std::filesystem::path& levelsFile, bool difficulty, std::ostream& out,
                             std::ostream& err) {
    std::unique_ptr<Engine> own;
    if (!Engine::Exists()) own = std::make_unique<Engine>();
    auto assets = AssetLoader().LoadForTools(levelsFile);
    if (!assets) {
        err << "packwise: " << assets.error << '\n';
        return 2;
    }
    const GameConfig& config = assets.value->config;
    const AllLevels& list = *assets.value->levels;

    const auto t0 = Clock::now();
    std::vector<LevelReport> reports;
    {
        LevelChecker checker(config);
        reports = checker.CheckAll(list);
    }
    std::vector<int> failed;
    for (const LevelReport& r : reports) {
        out << Describe(r) << '\n';
        if (!r.Passes()) failed.push_back(r.number);
    }
    if (difficulty) {
        const auto t1 = Clock::now();
        DifficultyOptions options;
        if (!config.StarsProgress.empty()) options.firstStar = config.StarsProgress.front();
        const std::vector<DifficultyFigures> figures = MeasureLevels(list, options);
        std::vector<double> numbers, scores;
        for (size_t i = 0; i < figures.size(); ++i) {
            out << fmt::format("level {}: difficulty: {}\n", i + 1, figures[i].Describe());
            numbers.push_back(double(i + 1));
            scores.push_back(figures[i].score);
        }
        out << fmt::format(
            "difficulty: rank correlation (Spearman) of level number and score over {} levels: "
            "{:.3f} ({:.1f} ms)\n",
            figures.size(), Spearman(numbers, scores), SecondsSince(t1) * 1000);
    }
    if (failed.empty()) {
        out << fmt::format("all {} levels winnable, their goods told apart ({:.1f} ms)\n", reports.size(),
                           SecondsSince(t0) * 1000);
        return 0;
    }
    out << fmt::format("{} of {} levels fail the check: {}\n", failed.size(), reports.size(),
                       fmt::join(failed, ", "));
    return 1;
}

}  // namespace pw
