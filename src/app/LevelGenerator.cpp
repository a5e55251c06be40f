/*
 * Draws random levels whose difficulty follows a rising target, keeps those that measure close to
 * it, and writes them as one JSON list. The catalogue of boxes and goods is read once from the
 * loaded templates; worker threads then take (level, attempt) pairs from a shared Run, draw and
 * measure outside its lock, and store the outcome under it. Levels are settled in index order by
 * lowest acceptable attempt, so thread timing does not decide which candidate wins. The finished
 * text is parsed back and each new level must pass LevelChecker before the list is output.
 */
#include "app/LevelGenerator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <ranges>
#include <set>
#include <thread>

#include <spdlog/fmt/fmt.h>

#include "app/AssetLoader.h"
#include "app/Difficulty.h"
#include "app/LevelChecker.h"
#include "framework/AssetReader.h"
#include "gameplay/AllLevels.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketObject.h"
#include "gameplay/LevelLimits.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/math/ColorDifference.h"
#include "platform/math/RandomGenerator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/system/WorkerPool.h"

namespace pw {

namespace {

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The fridge's layout, as the shipped levels lay it out (docs/levels.md, "Shelves").
constexpr float kFloorY = 0.08f;    // a box on the cabinet's floor
constexpr float kShelfGap = 0.07f;  // from a tier's top to the shelf above it
constexpr float kRoofY = 2.45f;     // no box's top above this
// The two positions are 1.09 apart, 0.09 more than the widest box allowed in a pair.
constexpr float kPairZ = 0.545f;    // two boxes side by side stand at z = +-kPairZ
constexpr float kPairWidth = 1.0f;  // each no wider than this
constexpr int kMaxBoxes = 4;        // what the fridge shows at a glance
constexpr int kMaxBaskets = 7;      // the row's width on a phone, scrolled (level 28's seven)
// What one basket shows without goods spilling over its walls: the designers' most.
constexpr int kMaxSingles = 10;  // one-cell goods
// Both caps are applied per basket in DrawGoods, so a level whose singles are all at their cap may
// stay less full than drawn.
constexpr int kMaxBigger = 4;    // every other good

// One box template. Z is the vertical axis of the grid, so height comes from sizeZ and width from
// sizeX.
struct BoxKind {
    std::string name;
    PackModel::Box cells;
    float width = 0, height = 0;  // world units: across, and of its layers
};
struct GoodKind {
    std::string name;
    ObjectData block;
    // Colour in Lab space, kept so that pairs can be compared without going back to the mesh.
    glm::vec3 lab{0};
};

// Complete before the workers start and only read afterwards, which is why they share it without a
// lock. Candidates refer to boxes and goods by their index in these vectors.
struct Catalogue {
    std::vector<BoxKind> boxes;
    std::vector<GoodKind> goods;
    std::vector<std::vector<char>> apart;  // goods told apart by colour, per pair
};

// Draws pick by index, so the order of the names is part of the result: adding or renaming a
// template changes what a given seed produces.
Catalogue ReadCatalogue(const Templates& t) {
    Catalogue c;
    for (const std::string& name : t.Names("Box/")) {
        const GameObject* go = t.Find(name);
        const BaseBoxGrid* g = go ? go->GetComponent<BaseBoxGrid>() : nullptr;
        // A grid with a zero dimension has no cells to fill, so such templates are left out.
        if (!g || g->sizeX < 1 || g->sizeY < 1 || g->sizeZ < 1) continue;
        c.boxes.push_back({name,
                           {g->sizeX, g->sizeY, g->sizeZ, 0},
                           g->gridSize * float(g->sizeX),
                           g->gridCellHeight * float(g->sizeZ)});
    }
    for (const std::string& name : t.Names("Good/")) {
        if (name.ends_with("/Placed")) continue;
        const GameObject* go = t.Find(name);
        const BasketObject* good = go ? go->GetComponent<BasketObject>() : nullptr;
        const MeshRenderer* mesh = go ? go->GetComponentInChildren<MeshRenderer>(true) : nullptr;
        // All three parts are needed: the block size comes from the corresponding object, the
        // colour from the mesh.
        if (!good || !good->correspondingObject || !mesh) continue;
        c.goods.push_back({name, good->correspondingObject->ObjectData, ToLab(mesh->drawColor())});
    }
    // Uses the same threshold as the checker's colour test, so a clash is avoided while drawing
    // instead of being refused at the end. The diagonal is set by hand because a good has no
    // difference from itself.
    c.apart.assign(c.goods.size(), std::vector<char>(c.goods.size(), 1));
    for (size_t i = 0; i < c.goods.size(); ++i)
        for (size_t j = 0; j < c.goods.size(); ++j)
            c.apart[i][j] = i == j || LabDifference(c.goods[i].lab, c.goods[j].lab) >=
                                          LevelChecker::kMinGoodsColorDifference;
    return c;
}

// One drawn level: boxes with their poses, and (good, count) baskets, biggest goods first.
struct Candidate {
    // kind is an index into Catalogue::boxes. There is no x, as boxes are always written at x = 0.
    struct PlacedBox {
        int kind = 0;
        float y = 0, z = 0;
    };
    std::vector<PlacedBox> boxes;
    // The first number is an index into Catalogue::goods, the second how many of that good the
    // basket holds.
    std::vector<std::pair<int, int>> baskets;
    // The same boxes and goods in the form MeasureDifficulty takes. It stays empty for levels read
    // from a continued list, which are needed only for their keys.
    PackModel model;
    DifficultyFigures figures;
    bool taken = false;  // proven and on target

    // The box set and the goods with their counts: no two levels of a list share it.
    std::string Key() const { return Mix(true); }
    // The box set and the kinds of goods: no two neighbouring levels share it.
    std::string MixKey() const { return Mix(false); }

private:
    // Sorting makes the key independent of where boxes stand and how baskets are ordered. Boxes 3
    // and 1 with four of good 12 give "1,3|12004" with counts and "1,3|12" without. Drawn counts
    // stop at 10, so they never spill into the good's digits.
    std::string Mix(bool counts) const {
        std::vector<int> b, g;
        for (const PlacedBox& p : boxes) b.push_back(p.kind);
        for (auto [good, n] : baskets) g.push_back(counts ? good * 1000 + n : good);
        std::sort(b.begin(), b.end());
        std::sort(g.begin(), g.end());
        return fmt::format("{}|{}", fmt::join(b, ","), fmt::join(g, ","));
    }
};

// Gives each attempt its own random stream, whichever thread runs it. The shifts and
// multiplications spread small input changes over all bits, so neighbouring levels and attempts do
// not get related seeds. Callers pass the level's number in the list as index, so a continued list
// does not reuse the seeds of its first levels.
uint32_t SeedOf(uint32_t seed, int index, int attempt) {
    uint64_t h =
        (uint64_t(seed) << 32) ^ (uint64_t(uint32_t(index)) * 0x9E3779B1u) ^ uint64_t(attempt) * 0x85EBCA77u;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return uint32_t(h);
}

int Volume(const ObjectData& od) { return od.XSize * od.YSize * od.ZSize; }

// Boxes on tiers from the floor up: a tier holds one box, or two narrow ones side by side.
bool DrawBoxes(const Catalogue& c, RandomGenerator& rng, int count, Candidate& out) {
    // On failure the boxes pushed so far stay in out; Draw clears them.
    float y = kFloorY;
    int left = count;
    while (left > 0) {
        // The random value is drawn only when two boxes are left. Adding, removing or reordering
        // any draw shifts all later ones and so changes the levels a seed gives.
        const bool pair = left >= 2 && rng.value() < 0.55f;
        std::vector<int> narrow;
        for (int k = 0; k < int(c.boxes.size()); ++k)
            if (c.boxes[size_t(k)].width <= kPairWidth) narrow.push_back(k);
        float height = 0;
        // Without a narrow box a wanted pair becomes a single box, and left then drops by one
        // instead of two.
        if (pair && narrow.size() >= 1) {
            // Each side is drawn on its own, so both may get the same kind; the tier is as high as
            // the taller one.
            for (float z : {kPairZ, -kPairZ}) {
                const int k = narrow[size_t(rng.Range(0, int(narrow.size())))];
                out.boxes.push_back({k, y, z});
                height = std::max(height, c.boxes[size_t(k)].height);
            }
            left -= 2;
        } else {
            // Index draws like this rely on the integer Range leaving out its upper end.
            const int k = rng.Range(0, int(c.boxes.size()));
            out.boxes.push_back({k, y, 0});
            height = c.boxes[size_t(k)].height;
            left -= 1;
        }
        // A stack that is too high rejects the whole draw instead of dropping a box. With boxes
        // 0.5 high, tiers start at 0.08, 0.65, 1.22 and 1.79; the fourth tops out at 2.29 and
        // fits, a fifth would reach 2.86. The small tolerance lets a stack that just touches the
        // roof pass despite float rounding.
        if (y + height > kRoofY + 1e-4f) return false;
        y += height + kShelfGap;
        // Rounded to two decimals, which keeps the printed positions short; the next height test
        // uses the same rounded value that is written.
        y = std::round(y * 100) / 100;
    }
    return true;
}

// Goods of `types` kinds that tell apart and fit a box, in counts filling about `fill` of the cells.
bool DrawGoods(const Catalogue& c, RandomGenerator& rng, int types, double fill, Candidate& out) {
    int maxZ = 0, maxX = 0, maxY = 0;
    for (const auto& b : out.boxes) {
        maxX = std::max(maxX, c.boxes[size_t(b.kind)].cells.sizeX);
        maxY = std::max(maxY, c.boxes[size_t(b.kind)].cells.sizeY);
        maxZ = std::max(maxZ, c.boxes[size_t(b.kind)].cells.sizeZ);
    }
    // One box must take the good on all three axes at once, without turning it. Comparing with the
    // largest size per axis would accept a good that is too tall for the wide box and too wide for
    // the tall one.
    const auto fits = [&](const ObjectData& od) {
        for (const auto& b : out.boxes) {
            const PackModel::Box& s = c.boxes[size_t(b.kind)].cells;
            if (od.XSize <= s.sizeX && od.YSize <= s.sizeY && od.ZSize <= s.sizeZ) return true;
        }
        return false;
    };
    std::vector<int> pool;
    for (int g = 0; g < int(c.goods.size()); ++g)
        if (fits(c.goods[size_t(g)].block)) pool.push_back(g);
    std::vector<int> chosen;
    // A single-cell good closes every gap; a full level needs one.
    std::vector<int> singles;
    for (int g : pool)
        if (Volume(c.goods[size_t(g)].block) == 1) singles.push_back(g);
    if (singles.empty()) return false;
    // The single comes first, so chosen is never empty and the later index draws always have a
    // range.
    chosen.push_back(singles[size_t(rng.Range(0, int(singles.size())))]);
    // Duplicates and colour clashes also use up a try, so the loop ends even when few goods go
    // together. The level then simply has fewer kinds than asked for.
    for (int tries = 0; int(chosen.size()) < types && tries < 60; ++tries) {
        const int g = pool[size_t(rng.Range(0, int(pool.size())))];
        if (std::find(chosen.begin(), chosen.end(), g) != chosen.end()) continue;
        // The new good is compared with every chosen one: two goods can each differ enough from a
        // third and still look alike.
        if (!std::all_of(chosen.begin(), chosen.end(), [&](int h) { return c.apart[size_t(g)][size_t(h)]; }))
            continue;
        chosen.push_back(g);
    }
    long cells = 0;
    for (const auto& b : out.boxes) {
        const PackModel::Box& s = c.boxes[size_t(b.kind)].cells;
        cells += long(s.sizeX) * s.sizeY * s.sizeZ;
    }
    // Cells the goods should fill over all boxes. A 3 x 2 x 4 box has 24 cells, so a fill of 0.85
    // gives 20.4, rounded to 20.
    const long goal = std::max(1L, std::lround(fill * double(cells)));
    // Every chosen kind gets at least one good; if these alone exceed the goal, the draw fails.
    std::vector<int> counts(chosen.size(), 1);
    long used = 0;
    for (int g : chosen) used += Volume(c.goods[size_t(g)].block);
    if (used > goal) return false;
    // Add goods at random while they fit, then singles to close the rest, no basket over its share.
    const auto cap = [&](size_t i) {
        return Volume(c.goods[size_t(chosen[i])].block) == 1 ? kMaxSingles : kMaxBigger;
    };
    // A pick that would overshoot or whose basket is at its cap is skipped without progress, so
    // the guard is what ends the loop when no pick fits any more.
    for (int guard = 0; used < goal && guard < 400; ++guard) {
        const size_t i = size_t(rng.Range(0, int(chosen.size())));
        const int v = Volume(c.goods[size_t(chosen[i])].block);
        if (used + v > goal || counts[i] >= cap(i)) continue;
        counts[i] += 1;
        used += v;
    }
    // With goal 24, 21 used and 8 of the first single, that basket takes min(3, 10 - 8) = 2 and
    // the next single kind takes the last one. If every single reaches its cap, the level stays
    // slightly under the goal.
    for (size_t i = 0; used < goal && i < chosen.size(); ++i)
        if (Volume(c.goods[size_t(chosen[i])].block) == 1) {
            const int add = std::min<long>(goal - used, cap(i) - counts[i]);
            counts[i] += add;
            used += add;
        }
    int total = 0;
    for (size_t i = 0; i < chosen.size(); ++i) {
        out.baskets.push_back({chosen[i], counts[i]});
        total += counts[i];
    }
    if (total > LevelLimits::kMaxGoodsPerLevel) return false;
    // Biggest goods first along the row, as the designers lay it out.
    std::stable_sort(out.baskets.begin(), out.baskets.end(), [&](auto a, auto b) {
        // Equal volumes keep the order in which they were drawn, because the sort is stable, so
        // the row follows from the seed alone.
        return Volume(c.goods[size_t(a.first)].block) > Volume(c.goods[size_t(b.first)].block);
    });
    return true;
}

// Candidate `attempt` of a level aiming at `target`: its size and mix grow with the target.
Candidate Draw(const Catalogue& c, uint32_t seed, double target) {
    // The generator is local to the candidate, so workers can draw at the same time without
    // affecting each other.
    RandomGenerator rng(seed);
    Candidate out;
    const double t = std::clamp(target, 0.0, 100.0) / 100;
    // Target 50 centres on 2.7 boxes and 5 kinds of goods, so it mostly gives 2 or 3 boxes and 4
    // to 6 kinds. At target 100 the clamps hold it at 4 boxes and 7 kinds.
    const int boxes = std::clamp(int(std::lround(0.6 + 4.2 * t + rng.Range(-0.8f, 0.8f))), 1, kMaxBoxes);
    const int types = std::clamp(int(std::lround(1.5 + 7 * t + rng.Range(-1.0f, 1.0f))), 2, kMaxBaskets);
    // Below 25 the boxes may be left up to 40 percent empty. From 25 on, about 85 percent of the
    // draws aim to fill every cell.
    const double fill =
        target < 25 ? rng.Range(0.6f, 1.0f) : (rng.value() < 0.85f ? 1.0 : rng.Range(0.85f, 1.0f));
    if (!DrawBoxes(c, rng, boxes, out) || !DrawGoods(c, rng, types, fill, out)) {
        // An empty box list is the sign of a failed draw that RunCommand tests for; baskets may
        // still hold leftovers.
        out.boxes.clear();
        return out;
    }
    for (size_t k = 0; k < out.boxes.size(); ++k) {
        PackModel::Box b = c.boxes[size_t(out.boxes[k].kind)].cells;
        // Boxes of the same template share the index of the first one, so the model can tell which
        // are alike: catalogue kinds 5, 2, 5 become 0, 1, 0.
        b.kind = int(k);
        for (size_t j = 0; j < k; ++j)
            if (out.boxes[j].kind == out.boxes[k].kind) {
                b.kind = int(j);
                break;
            }
        out.model.boxes.push_back(b);
    }
    for (auto [g, n] : out.baskets) out.model.goods.push_back({c.goods[size_t(g)].block, n});
    return out;
}

// Writes one entry of the "levels" array without a trailing comma or newline; the caller joins the
// entries.
std::string LevelJson(const Catalogue& c, const Candidate& l, int number) {
    std::string s = fmt::format("    {{\n      \"id\": \"{}\",\n      \"_comment\": \"generated: {}\",\n",
                                number, l.figures.Describe());
    s += "      \"BoxDatas\": [\n";
    // Each box is turned 90 degrees about Y, so its width runs along z, the axis on which pairs
    // are set apart.
    for (size_t k = 0; k < l.boxes.size(); ++k)
        s += fmt::format(
            "        {{\"Prefab\": \"{}\", \"TransformData\": {{\"position\": [0.0, {}, {}], \"euler\": [0, "
            "90, 0]}}}}{}\n",
            c.boxes[size_t(l.boxes[k].kind)].name, fmt::format("{}", l.boxes[k].y),
            l.boxes[k].z == 0 ? "0.0" : fmt::format("{}", l.boxes[k].z), k + 1 < l.boxes.size() ? "," : "");
    s += "      ],\n      \"BasketObjects\": [\n";
    for (size_t i = 0; i < l.baskets.size(); ++i)
        s += fmt::format("        {{\"BasketObject\": \"{}\", \"CorrespondingObjectLevelCount\": {}}}{}\n",
                         c.goods[size_t(l.baskets[i].first)].name, l.baskets[i].second,
                         i + 1 < l.baskets.size() ? "," : "");
    s += "      ]\n    }";
    return s;
}

std::atomic<bool> g_interrupted{false};  // process-wide as the signal that sets it is
// Only sets the flag, as little else is allowed in a signal handler. Workers look at it before
// taking a new candidate, so those already being measured are finished first.
extern "C" void OnInterrupt(int) { g_interrupted = true; }

// Progress and choice of the levels, shared by the workers.
struct Run {
    struct Slot {
        // An empty optional is an attempt handed out but not yet back; a failed draw is stored as
        // a candidate that is not taken.
        std::vector<std::optional<Candidate>> tried;  // by attempt
        int next = 0;                                 // next attempt to hand out
        // -1 until a candidate of this level is proven; used only for the message when the level
        // cannot be met.
        double closest = -1;                          // score nearest the target so far
    };
    // Held for every access to the other fields while the workers run.
    std::mutex lock;
    std::vector<Slot> slots;
    // Entry i belongs to slot i, so its size is also the index of the next level to decide. Only
    // settle appends to it.
    std::vector<Candidate> made;
    // Keys of all levels decided so far, including those of a continued list.
    std::set<std::string> keys;
    std::string lastMix;  // of the level before the next one made
    long candidates = 0;
    // The error message once some level has used up its candidates; being non-empty also tells the
    // workers to stop.
    std::string impossible;
};

}  // namespace

double LevelGenerator::Target(int index, int count, int first, double from, double to) {
    // A single level has no range to spread over and gets from.
    const double t = count > 1 ? double(index) / double(count - 1) : 0;
    double v = from + (to - from) * t;
    // A breather after every tenth level: the next one is easier by a tenth of the range, at least
    // 5 points, never below the range.
    const int number = first + index;
    // With 21 levels from 20 to 80 starting at number 1, index 10 is level 11: halfway gives 50,
    // less max(5, 6) makes 44. The number counts from the start of the whole list, so a continued
    // list keeps the rhythm.
    if (number > 10 && number % 10 == 1) v -= std::max(5.0, 0.1 * (to - from));
    return std::clamp(v, std::min(from, to), std::max(from, to));
}

// Returns 0 when all levels are made, 1 when the request cannot be met or was interrupted before
// the first level, 2 when loading, proving or writing fails, and 130 when interrupted with a
// shorter list written. Only the list goes to out; messages go to err, so out can be piped.
int LevelGenerator::RunCommand(const Request& r, std::ostream& out, std::ostream& err, bool progress) {
    if (r.count <= 0) {
        err << "packwise: --generate-levels: cannot make " << r.count << " levels: at least 1 is needed\n";
        return 1;
    }
    // Written as a negated condition so that a NaN bound, for which each comparison is false, is
    // refused too.
    if (!(r.from >= 0 && r.to <= 100 && r.from <= r.to)) {
        err << fmt::format(
            "packwise: --generate-levels: difficulty {}-{} cannot be met: scores run from 0 to 100, "
            "the first no higher than the last\n",
            r.from, r.to);
        return 1;
    }
    // Declared before the assets and the checker, so an engine made here is destroyed after them.
    std::unique_ptr<Engine> own;
    if (!Engine::Exists()) own = std::make_unique<Engine>();
    // The list continued (or, without one, the shipped list, unused).
    auto assets = AssetLoader().LoadForTools(r.after);
    if (!assets) {
        err << "packwise: " << assets.error << '\n';
        return 2;
    }
    const GameConfig& config = assets.value->config;
    const Catalogue cat = ReadCatalogue(Engine::Get().templates());
    if (cat.boxes.empty() || cat.goods.empty()) {
        err << "packwise: --generate-levels: the templates hold no boxes or no goods to draw from\n";
        return 2;
    }

    // The list continued, if any: its text is copied, its mixes are not repeated.
    std::string head;
    int first = 1;
    Run run;
    if (!r.after.empty()) {
        const std::string label = r.after.filename().string();
        const std::shared_ptr<const AllLevels> before = assets.value->levels;
        try {
            head = ReadAssetFile(r.after.string(), label);
        } catch (const AssetError& e) {
            err << "packwise: " << e.what() << '\n';
            return 2;
        }
        // Looks from the end for the closing brace of the file and the bracket just before it,
        // skipping blanks. New levels are spliced in at that bracket, which works only if the
        // array is the last key.
        size_t end = head.find_last_not_of(" \t\r\n");
        size_t close = end == std::string::npos ? end : head.find_last_not_of(" \t\r\n", end - 1);
        if (end == std::string::npos || head[end] != '}' || close == std::string::npos ||
            head[close] != ']') {
            err << "packwise: --after " << label << ": the \"levels\" array must be the file's last key\n";
            return 2;
        }
        // Cuts the bracket and what follows, then trailing blanks, so the text ends right after
        // the last old level and a comma can continue the array.
        head.erase(close);
        while (!head.empty() && std::isspace(static_cast<unsigned char>(head.back()))) head.pop_back();
        first = int(before->Levels.size()) + 1;
        // Rebuilds the mix of each old level by matching its prefabs with the catalogue's template
        // objects. After the loop lastMix is that of the last level, so the first new one differs
        // from its neighbour as well.
        for (const auto& e : before->Levels) {
            const auto* level = dynamic_cast<const LevelData*>(e.get());
            if (!level) continue;
            Candidate c;
            for (const BoxData& b : level->BoxDatas)
                for (int k = 0; k < int(cat.boxes.size()); ++k)
                    if (b.Prefab.object() == Engine::Get().templates().Find(cat.boxes[size_t(k)].name))
                        c.boxes.push_back({k, 0, 0});
            for (const BasketData& b : level->BasketObjects)
                for (int g = 0; g < int(cat.goods.size()); ++g)
                    if (b.BasketObject.object() &&
                        b.BasketObject.object() == Engine::Get().templates().Find(cat.goods[size_t(g)].name))
                        c.baskets.push_back({g, b.CorrespondingObjectLevelCount});
            run.keys.insert(c.Key());
            run.lastMix = c.MixKey();
        }
    }
    if (long(first - 1) + r.count > 100000) {
        err << fmt::format(
            "packwise: --generate-levels: a list of {} levels cannot fit the 16 MiB a level list may "
            "take (at most 100000 levels)\n",
            first - 1 + r.count);
        return 1;
    }

    DifficultyOptions measure;
    // A candidate the search cannot prove quickly is dropped: there are plenty more.
    measure.search = 20'000;
    if (!config.StarsProgress.empty()) measure.firstStar = config.StarsProgress.front();
    run.slots.resize(size_t(r.count));
    const int workers = r.workers > 0 ? r.workers : UsableCores();
    // How many undecided levels may be worked on at once, e.g. 16 with 8 workers. It limits the
    // candidates held in memory and the work done far ahead of the front.
    const int window = std::max(4, 2 * workers);
    const auto t0 = Clock::now();
    auto lastShown = t0;
    // Cleared before the handler is installed, so an interrupt of an earlier run in this process
    // does not stop this one.
    g_interrupted = false;
    auto* previous = std::signal(SIGINT, OnInterrupt);

    // Decides the levels in index order: level i takes the lowest attempt that was taken and repeats
    // no mix, once every lower attempt is known. Called under the lock.
    const auto settle = [&] {
        // Loops because deciding one level may make the next decidable at once from results that
        // came back earlier.
        while (run.made.size() < run.slots.size()) {
            Run::Slot& s = run.slots[run.made.size()];
            std::optional<int> pick;
            bool waiting = false;
            // Stops at the first attempt still out: if attempt 1 is on target while attempt 0 is
            // being measured, the level waits, since attempt 0 would come first.
            for (int a = 0; a < s.next && !pick; ++a) {
                if (!s.tried[size_t(a)]) {
                    waiting = true;
                    break;
                }
                const Candidate& c = *s.tried[size_t(a)];
                // The full key must be new in the whole list, the mix without counts only differ
                // from the level before. That level must therefore be decided first.
                if (c.taken && !run.keys.count(c.Key()) && c.MixKey() != run.lastMix) pick = a;
            }
            if (!pick) {
                // Gives up only after every allowed attempt was handed out and has come back.
                if (!waiting && s.next >= kMaxCandidates && run.impossible.empty()) {
                    const int n = first + int(run.made.size());
                    run.impossible = fmt::format(
                        "packwise: --generate-levels: no mix of the shipped templates reaches difficulty "
                        "{:.1f} +- "
                        "{:.0f} for level {} (closest: {:.1f}, after {} candidates)",
                        Target(int(run.made.size()), r.count, first, r.from, r.to), kTolerance, n, s.closest,
                        kMaxCandidates);
                }
                return;
            }
            Candidate chosen = std::move(*s.tried[size_t(*pick)]);
            run.keys.insert(chosen.Key());
            run.lastMix = chosen.MixKey();
            run.made.push_back(std::move(chosen));
            // Frees the rejected candidates. Results for this level that arrive later have no
            // place left and are dropped by the worker.
            s.tried.clear();
            s.tried.shrink_to_fit();
        }
    };

    RunWorkers(-1, workers, [&](long) {
        int index = -1, attempt = 0;
        {
            std::lock_guard<std::mutex> hold(run.lock);
            // Returning here when all levels are made also keeps the access to run.slots[front]
            // below in range.
            if (g_interrupted || !run.impossible.empty() || run.made.size() == run.slots.size()) return false;
            // The first level of the window still short of a candidate on target; or, when every one
            // has one, more for the front level (its candidates may all repeat a mix).
            const size_t front = run.made.size(), end = std::min(run.slots.size(), front + size_t(window));
            for (size_t i = front; i < end && index < 0; ++i) {
                Run::Slot& s = run.slots[i];
                int ready = 0;
                for (const auto& c : s.tried) ready += c && c->taken ? 1 : 0;
                if (ready == 0 && s.next < kMaxCandidates) index = int(i);
            }
            if (index < 0 && run.slots[front].next < kMaxCandidates) index = int(front);
            if (index >= 0) {
                Run::Slot& s = run.slots[size_t(index)];
                // Number and place are reserved under the lock, so no two workers draw the same
                // attempt and settle sees this one as pending.
                attempt = s.next++;
                s.tried.resize(size_t(s.next));
            } else {
                settle();
            }
        }
        if (index < 0) {
            // Every candidate wanted is being tried: wait for one to come back.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        }
        const double target = Target(index, r.count, first, r.from, r.to);
        // Drawing and measuring take the time, so they run without the lock and touch only local
        // or read-only data.
        Candidate c = Draw(cat, SeedOf(r.seed, first + index, attempt), target);
        if (!c.boxes.empty()) {
            DifficultyOptions o = measure;
            o.wantLow = target - kTolerance;
            o.wantHigh = target + kTolerance;
            c.figures = MeasureDifficulty(c.model, o);
            // A score counts only when the level was proven winnable and its figures are complete.
            c.taken =
                c.figures.proven && c.figures.complete && std::abs(c.figures.score - target) <= kTolerance;
        }
        std::lock_guard<std::mutex> hold(run.lock);
        ++run.candidates;
        Run::Slot& s = run.slots[size_t(index)];
        if (c.figures.proven &&
            (s.closest < 0 || std::abs(c.figures.score - target) < std::abs(s.closest - target)))
            s.closest = c.figures.score;
        // The level may have been decided while this candidate was measured; its slot is then
        // empty and indexing it would be out of range.
        if (size_t(index) >= run.made.size()) s.tried[size_t(attempt)] = std::move(c);
        settle();
        // Shown at most every 0.2 seconds, under the lock so that lines of two workers do not mix.
        if (progress && SecondsSince(lastShown) > 0.2) {
            lastShown = Clock::now();
            const double secs = SecondsSince(t0), rate = double(run.made.size()) / std::max(secs, 1e-3);
            err << fmt::format(
                       "\r{} of {} levels made, {} candidates tried, {:.1f} levels/s, about {:.0f} s left   ",
                       run.made.size(), r.count, run.candidates, rate,
                       rate > 0 ? double(r.count - int(run.made.size())) / rate : 0.0)
                << std::flush;
        }
        return true;
    });
    // The old handler is back before the proof and the writing, so an interrupt there acts as it
    // did before the run.
    std::signal(SIGINT, previous);
    if (progress) err << "\r" << std::string(90, ' ') << "\r" << std::flush;

    // Checked before the interrupt: an unreachable level writes nothing, even when earlier levels
    // were made.
    if (!run.impossible.empty()) {
        err << run.impossible << '\n';
        return 1;
    }
    // With the unreachable case handled above, a short list can only come from an interrupt.
    const bool interrupted = run.made.size() < run.slots.size();
    if (run.made.empty()) {
        err << "packwise: --generate-levels: interrupted before the first level was made; nothing written\n";
        return 1;
    }

    // The list, then its proof on the real grid.
    std::string text;
    if (head.empty()) {
        text = fmt::format(
            "{{\n  \"_comment\": \"Generated by packwise --generate-levels {} --seed {} --difficulty {}-{}; "
            "see "
            "docs/levels.md.\",\n  \"defaults\": {{\"LevelPrefab\": \"Level/Fridge\", \"BasketPrefab\": "
            "\"Basket/Default\"}},\n  \"levels\": [\n",
            r.count, r.seed, r.from, r.to);
    } else {
        text = head + ",\n";
    }
    for (size_t i = 0; i < run.made.size(); ++i)
        text += LevelJson(cat, run.made[i], first + int(i)) + (i + 1 < run.made.size() ? ",\n" : "\n");
    // Ends with the array and then the root object, the shape --after requires, so this list can
    // be continued in turn.
    text += "  ]\n}\n";

    // Taken before the proof so that the summary can give both times separately.
    const double made = SecondsSince(t0);
    std::shared_ptr<const AllLevels> list;
    {
        // Parses the exact text to be output, including the part copied from a continued list, so
        // a mistake in the JSON shows up before writing.
        auto parsed = AssetLoader::ParseLevels(text, "generated levels", Engine::Get().templates());
        if (!parsed) {
            err << "packwise: --generate-levels: the list made does not load: " << parsed.error << '\n';
            return 2;
        }
        list = *parsed.value;
    }
    LevelChecker checker(config);
    for (int i = 0; i < int(run.made.size()); ++i) {
        // Only the new levels are searched, numbered from first; the copied ones are not proven
        // again.
        const LevelChecker::LevelReport rep = checker.Check(*list, first + i);
        if (!rep.Passes()) {
            err << "packwise: --generate-levels: the checker refuses a level made: "
                << LevelChecker::Describe(rep) << '\n';
            return 2;
        }
    }

    if (r.out.empty()) {
        out << text;
    } else {
        // Written whole beside the target, then renamed over it: never a half-written list.
        const std::filesystem::path tmp = r.out.string() + ".part";
        {
            std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
            f << text;
            // Flushing here brings out write errors, such as a full disk, that buffering would
            // hide until after the rename.
            if (!f.flush()) {
                err << "packwise: --generate-levels: cannot write " << tmp.string() << '\n';
                std::error_code ec;
                std::filesystem::remove(tmp, ec);
                return 2;
            }
        }
        std::error_code ec;
        std::filesystem::rename(tmp, r.out, ec);
        if (ec) {
            err << "packwise: --generate-levels: cannot write " << r.out.string() << ": " << ec.message()
                << '\n';
            std::filesystem::remove(tmp, ec);
            return 2;
        }
    }
    // The correlation is 1 when scores rise with every level; the breathers after each tenth level
    // pull it below that.
    std::vector<double> numbers, scores;
    for (size_t i = 0; i < run.made.size(); ++i) {
        numbers.push_back(double(i));
        scores.push_back(run.made[i].figures.score);
    }
    err << fmt::format(
        "packwise: {} {} of {} levels ({} candidates tried, {:.1f} s, {:.1f} levels/s on {} threads; proven "
        "by the "
        "checker in {:.1f} s); rank correlation of level and score {:.3f}\n",
        interrupted ? "interrupted: wrote" : "made", run.made.size(), r.count, run.candidates, made,
        double(run.made.size()) / std::max(made, 1e-3), workers, SecondsSince(t0) - made,
        Spearman(numbers, scores));
    // 130 is the shell's usual code for a program ended by SIGINT, 128 + 2.
    return interrupted ? 130 : 0;
}

}  // namespace pw
