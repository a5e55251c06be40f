/*
 * Turns JSON text into the game's configuration, template prototypes and level data. The Load
 * methods read a file and pass its text to the matching Parse method, which runs inside Guarded,
 * so a fault thrown as AssetError deep in a reader comes back as a failed Result. Prototypes
 * gather in a Staged object and reach the registry only after the whole text has passed. Levels
 * look up templates by name while they are being read, so the shared templates have to be loaded
 * before the level list.
 */
#include "app/AssetLoader.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "app/TemplateDefs.h"
#include "app/TemplateFactory.h"
#include "framework/AssetReader.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketObject.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/Level.h"
#include "gameplay/LevelLimits.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "gameplay/SkinLook.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/physics/Collider.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

// Runs `fn` and wraps what it returns. An AssetError becomes the error text of the Result and is
// logged here; any other type of exception passes through to the caller, so readers must report
// bad input as AssetError.
template <class T, class Fn>
Result<T> Guarded(Fn&& fn) {
    Result<T> r;
    try {
        r.value.emplace(fn());
    } catch (const AssetError& e) {
        r.error = e.what();
        Log().error("assets: {}", r.error);
    }
    return r;
}

// ---- templates -------------------------------------------------------------------------------------

enum class Kind { Good, Box, Basket, Piece, Theme, Skin };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Good:
            return "good";
        case Kind::Box:
            return "box";
        case Kind::Basket:
            return "basket";
        case Kind::Piece:
            return "level piece";
        case Kind::Theme:
            return "theme";
        case Kind::Skin:
            return "skin";
    }
    return "";
}

// Prototypes made by one file, registered only when the whole file is good.
class Staged {
public:
    explicit Staged(Templates& registry) : m_registry(registry) {}

    // `at` only supplies the place for the message. The name is checked against this file's
    // templates alone, so one that is already in the registry does not count as a duplicate here.
    // The returned pointer is borrowed and the Staged object keeps the ownership.
    GameObject* Add(const std::string& name, std::unique_ptr<GameObject> proto, const AssetReader& at) {
        if (m_byName.count(name)) at.FailHere(fmt::format("template name \"{}\" is used twice", name));
        GameObject* raw = proto.get();
        m_byName[name] = raw;
        m_items.emplace_back(name, std::move(proto));
        return raw;
    }
    /// This file's template first, then the registry's; null when neither has it.
    const GameObject* Find(const std::string& name) const {
        if (auto it = m_byName.find(name); it != m_byName.end()) return it->second;
        return m_registry.Has(name) ? m_registry.Find(name) : nullptr;
    }
    // Hands every prototype over in the order it was staged and returns how many there were. Both
    // halves of a good count, so a file with one good and one box gives 3. The object is empty
    // afterwards, and a second call would register nothing and return 0.
    int Commit() {
        for (auto& [name, proto] : m_items) m_registry.Register(name, std::move(proto));
        const int n = static_cast<int>(m_items.size());
        m_items.clear();
        m_byName.clear();
        return n;
    }

private:
    Templates& m_registry;
    // Owns the prototypes until Commit. When a reader throws, they are destroyed together with
    // this object and the registry stays as it was.
    std::vector<std::pair<std::string, std::unique_ptr<GameObject>>> m_items;
    // Index by name into m_items. The pointers are borrowed, so both containers have to be filled
    // and cleared together.
    std::map<std::string, GameObject*> m_byName;
};

// `shape` comes in holding the defaults and the file's fields are laid over it. A good that gives
// only "kind" therefore keeps the size worked out from its cells.
MeshShape ReadShape(AssetReader& r, MeshShape shape) {
    std::string kind;
    r.Read("kind", kind);
    using K = MeshShape::Kind;
    static const std::map<std::string, K> kinds{{"Box", K::Box},
                                                {"RoundedBox", K::RoundedBox},
                                                {"Cylinder", K::Cylinder},
                                                {"Sphere", K::Sphere},
                                                {"Carton", K::Carton},
                                                {"Apple", K::Apple},
                                                {"Orange", K::Orange},
                                                {"Watermelon", K::Watermelon},
                                                {"Can", K::Can},
                                                {"Cup", K::Cup},
                                                {"Bottle", K::Bottle},
                                                {"Loaf", K::Loaf},
                                                {"Cheese", K::Cheese},
                                                {"Butter", K::Butter},
                                                {"EggCarton", K::EggCarton},
                                                {"JuiceBox", K::JuiceBox},
                                                {"Cake", K::Cake},
                                                {"CerealBox", K::CerealBox},
                                                {"PizzaBox", K::PizzaBox}};
    if (!kind.empty()) {
        auto it = kinds.find(kind);
        if (it == kinds.end()) {
            std::string names;
            // The first name gets just an opening quote and each later one a comma before it. The
            // map is sorted, so the list reads "Apple", "Bottle", "Box" and so on.
            for (const auto& [name, k] : kinds) names += (names.empty() ? "\"" : ", \"") + name + "\"";
            r.Fail("kind", "must be one of " + names);
        }
        shape.kind = it->second;
    }
    r.Read("size", shape.size, range::Size);
    r.Read("roundness", shape.roundness, range::Distance);
    r.Read("segments", shape.segments, Limit::Between(3, 128));
    r.Read("roof", shape.roof, Limit::Between(0, 0.9));
    if (r.Has("accent")) {
        Color accent;
        r.Read("accent", accent);
        // Whatever alpha the file gives is replaced by 1.
        shape.accent = {accent.r, accent.g, accent.b, 1};  // a colour of its own, not a shade
    }
    r.Finish();
    return shape;
}

GoodDef ReadGood(AssetReader& r) {
    GoodDef d;
    const Limit cells = Limit::Between(1, LevelLimits::kMaxGridSide);
    r.Read("XSize", d.block.XSize, cells);
    r.Read("YSize", d.block.YSize, cells);
    r.Read("ZSize", d.block.ZSize, cells);
    r.Read("gridCount", d.block.gridCount);
    r.Read("color", d.color);
    // The default shape fills the block at the standard cell, with a small gap to its neighbours.
    const float gap = 0.03f;
    d.shape.kind = MeshShape::Kind::RoundedBox;
    // ZSize counts layers and goes into the middle component, while YSize goes into the last one.
    // A 2x1x3 block becomes two cells by three layers by one cell, each side shortened by the gap
    // of 0.03. This has to follow the reads of the three sizes, because it uses their final
    // values.
    d.shape.size = {d.block.XSize * kStandardCell - gap, d.block.ZSize * kStandardLayer - gap,
                    d.block.YSize * kStandardCell - gap};
    d.shape.roundness = 0.03f;
    if (r.Has("shape")) {
        AssetReader s = r.Object("shape");
        d.shape = ReadShape(s, d.shape);
    }
    r.Read("mass", d.mass, range::Mass);
    r.Read("basketScale", d.basketScale, range::Scale);
    r.Read("ID", d.ID);
    r.Read("objectType", d.objectType);
    r.Read("groceryShopID", d.groceryShopID);
    r.Read("groceryShopName", d.groceryShopName);
    r.Read("groceryShopImage", d.groceryShopImage);
    r.Finish();
    return d;
}

BoxDef ReadBox(AssetReader& r) {
    BoxDef d;
    const Limit cells = Limit::Between(1, LevelLimits::kMaxGridSide);
    r.Read("sizeX", d.sizeX, cells, true);
    r.Read("sizeY", d.sizeY, cells, true);
    r.Read("sizeZ", d.sizeZ, cells, true);
    r.Read("gridSize", d.gridSize, range::Size, true);
    r.Read("gridCellHeight", d.gridCellHeight, range::Size);
    r.Read("sideOffset", d.sideOffset, range::Offset);
    r.Read("position", d.position, range::Position, true);
    r.Read("angle", d.angle, range::Angle);
    r.Read("travelDuration", d.travelDuration, range::Duration);
    r.Read("color", d.color);
    r.Read("wallThickness", d.wallThickness, range::Size);
    r.Finish();
    return d;
}

BasketDef ReadBasket(AssetReader& r) {
    BasketDef d;
    r.Read("size", d.size, range::Size);
    r.Read("color", d.color);
    r.Read("wallThickness", d.wallThickness, range::Size);
    r.Read("ShakeStrength", d.ShakeStrength, range::Angle);
    r.Read("ShakeDura", d.ShakeDura, range::Duration);
    r.Read("ShakeVibrato", d.ShakeVibrato, range::Strength);
    r.Read("ShakeRandomness", d.ShakeRandomness, Limit::Between(0, 180));
    r.Finish();
    return d;
}

PieceDef ReadPiece(AssetReader& r) {
    PieceDef d;
    r.Read("size", d.size, range::Size);
    r.Read("euler", d.euler, range::Angle);
    r.Read("color", d.color);
    r.Read("doorColor", d.doorColor);
    r.Read("wallThickness", d.wallThickness, range::Size);
    r.Read("doorOpenDuration", d.doorOpenDuration, range::Duration);
    r.Finish();
    return d;
}

ThemeDef ReadTheme(AssetReader& r) {
    ThemeDef d;
    r.Read("euler", d.euler, range::Angle);
    r.Read("FogColor", d.FogColor);
    r.Read("background", d.background);
    r.Read("ground", d.ground);
    r.Finish();
    return d;
}

// The id comes from the template's name and not from a field of its own: it is the digits after
// SkinLook::kTemplatePrefix, so a name made of the prefix and "12" gives id 12. A name without the
// prefix leaves `id` empty and is refused below.
SkinDef ReadSkin(const std::string& name, AssetReader& r) {
    SkinDef d;
    const std::string prefix = SkinLook::kTemplatePrefix;
    const std::string id = name.substr(0, prefix.size()) == prefix ? name.substr(prefix.size()) : "";
    // At most six digits keep the largest id at 999999, so the stoi below can neither overflow an
    // int nor meet text it cannot convert. Leading zeros are accepted and dropped: "007" gives 7.
    if (id.empty() || id.size() > 6 ||
        !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        r.FailHere(fmt::format("a skin's name must be \"{}<id>\" with a whole number id", prefix));
    d.id = std::stoi(id);
    r.Read("name", d.name, true);
    r.Read("body", d.body, true);
    r.Read("door", d.door, true);
    r.Read("handle", d.handle, true);
    r.Finish();
    return d;
}

/// Builds the prototype(s) of one definition and stages them under `name`.
GameObject* StageDefinition(Kind kind, const std::string& name, AssetReader& r, Staged& staged) {
    switch (kind) {
        case Kind::Good: {
            GoodDef d = ReadGood(r);
            // One definition of a good makes two prototypes. The placed half goes under the name
            // with kPlacedSuffix added, the waiting half under the plain name. The waiting half is
            // the one returned, because it carries the BasketObject that levels refer to.
            auto [placed, waiting] = TemplateFactory::Good(name, d);
            staged.Add(name + std::string(kPlacedSuffix), std::move(placed), r);
            return staged.Add(name, std::move(waiting), r);
        }
        case Kind::Box:
            return staged.Add(name, TemplateFactory::Box(name, ReadBox(r)), r);
        case Kind::Basket:
            return staged.Add(name, TemplateFactory::Basket(name, ReadBasket(r)), r);
        case Kind::Piece:
            return staged.Add(name, TemplateFactory::Piece(name, ReadPiece(r)), r);
        case Kind::Theme:
            return staged.Add(name, TemplateFactory::Theme(name, ReadTheme(r)), r);
        case Kind::Skin:
            return staged.Add(name, TemplateFactory::Skin(name, ReadSkin(name, r)), r);
    }
    return nullptr;
}

/// "goods", "boxes", ... of a templates object.
void ReadTemplateSection(AssetReader& section, Staged& staged, const std::string& label) {
    static const std::pair<const char*, Kind> kinds[] = {{"goods", Kind::Good},     {"boxes", Kind::Box},
                                                         {"baskets", Kind::Basket}, {"pieces", Kind::Piece},
                                                         {"themes", Kind::Theme},   {"skins", Kind::Skin}};
    // Groups are read in the order of this table, whatever their order in the file, and a missing
    // group is skipped. When a file has several faults, the order decides which one is reported.
    for (const auto& [key, kind] : kinds) {
        const Json* group = section.Raw(key);
        if (!group) continue;
        // Has to come before the loop: key() works only on the members of a JSON object, and on an
        // array the JSON library would throw an exception of its own, which Guarded does not
        // catch.
        if (!group->is_object()) section.Fail(key, "must be a JSON object of named templates");
        for (auto it = group->begin(); it != group->end(); ++it) {
            if (it.key().empty()) section.Fail(key, "holds a template with an empty name");
            // A good's placed half is registered as "<good>/Placed"; a template of that name would
            // replace it under the good's feet (and the good would place something else).
            if (it.key().ends_with(kPlacedSuffix))
                section.Fail(key, fmt::format("holds a template named \"{}\": names ending in \"{}\" are "
                                              "kept for the placed halves of goods",
                                              it.key(), kPlacedSuffix));
            // The label leads the fault messages of this definition. With the label
            // "templates.json" and a good called "Milk" it reads: templates.json: good "Milk".
            AssetReader r(it.value(), fmt::format("{}: {} \"{}\"", label, KindName(kind), it.key()));
            StageDefinition(kind, it.key(), r, staged);
        }
    }
    section.Finish();
}

/// Why `proto` is not a template of `kind`, or empty when it is.
std::string KindProblem(const GameObject& proto, Kind kind) {
    // Later code relies on these checks and does not repeat them: ReadLevel uses the BaseBoxGrid
    // of each box and the BasketObject of each good without a null check, and BlockOf follows the
    // good's placed template. The returned texts complete the "is not a ..." message of
    // ReadTemplateRef.
    switch (kind) {
        case Kind::Box:
            if (!proto.GetComponent<BaseBoxGrid>()) return "its root carries no BaseBoxGrid";
            if (!proto.GetComponentInChildren<BoxConroller>(true)) return "it carries no BoxConroller";
            return {};
        case Kind::Good: {
            const auto* good = proto.GetComponent<BasketObject>();
            if (!good) return "its root carries no BasketObject";
            const ObjectGridDataContainer* placed = good->correspondingObject.get();
            if (!placed) return "its BasketObject has no placed-good template";
            if (!placed->gameObject().GetComponentInChildren<Collider>(true))
                return "its placed-good template carries no collision volume";
            return {};
        }
        case Kind::Basket:
            return proto.GetComponent<BasketController>() ? std::string()
                                                          : "its root carries no BasketController";
        case Kind::Piece:
            if (!proto.GetComponent<Level>()) return "its root carries no Level";
            if (!proto.GetComponentInChildren<FridgeConroller>(true)) return "it carries no FridgeConroller";
            return {};
        // No field refers to a theme or a skin through ReadTemplateRef, so there is nothing to
        // require of them.
        case Kind::Theme:
        case Kind::Skin:
            return {};
    }
    return {};
}

/// A template field: a name (this file's templates, then the registry's) or an inline definition,
/// staged as `inlineName`. `fallback` is used when the field is absent (empty: required).
const GameObject* ReadTemplateRef(AssetReader& r, const std::string& key, Kind kind, Staged& staged,
                                  const std::string& inlineName, const std::string& fallback = {}) {
    // An absent key takes the fallback name, a string is taken as a name, and an object is built
    // and staged on the spot. All three ways meet at the KindProblem check, so a template of the
    // wrong kind is refused however it was given.
    const Json* j = r.Raw(key);
    const GameObject* proto = nullptr;
    std::string name;
    if (!j) {
        if (fallback.empty()) r.Fail(key, "is required");
        name = fallback;
    } else if (j->is_string()) {
        name = j->get<std::string>();
    } else if (j->is_object()) {
        // An inline definition reports its faults at the entry that holds it.
        AssetReader def(*j, r.where());
        // Staged under a name made by the caller, such as "level 3/box 0". An inline good also
        // stages its placed half, for example as "level 3/good 1/Placed".
        proto = StageDefinition(kind, inlineName, def, staged);
    } else {
        r.Fail(key, fmt::format("must be the name of a {} template or an inline definition", KindName(kind)));
    }
    // Only the two ways that go by name arrive here without a prototype. An inline definition
    // already has one, and `name` is still empty for it.
    if (!proto) {
        proto = staged.Find(name);
        if (!proto) r.Fail(key, fmt::format("names no template: \"{}\"", name));
    }
    if (std::string why = KindProblem(*proto, kind); !why.empty())
        r.Fail(key, fmt::format("template \"{}\" is not a {}: {}", proto->name(), KindName(kind), why));
    return proto;
}

TransformData ReadPose(AssetReader r) {
    TransformData t;
    r.Read("position", t.position, range::Position);
    // Both keys set the same rotation. If both were let through, the euler angles would silently
    // win, because they are read second.
    if (r.Has("rotation") && r.Has("euler")) r.FailHere("give either \"rotation\" or \"euler\", not both");
    r.Read("rotation", t.rotation);
    if (r.Has("euler")) {
        Vector3 e;
        r.Read("euler", e, range::Angle);
        t.rotation = Euler(e);
    } else {
        r.Raw("euler");
    }
    r.Read("scale", t.scale, range::Scale);
    r.Finish();
    return t;
}

// Needs a good that has passed KindProblem, since the placed template is followed without a null
// check.
const ObjectData& BlockOf(const BasketObject& good) { return good.correspondingObject->ObjectData; }

// `number` counts from 1 and goes into the names of inline templates. The boxes must be read
// before the baskets: each good is tested against the boxes' grids, and the totals at the end
// compare the goods' cells with the boxes' cells.
std::shared_ptr<const LevelData> ReadLevel(AssetReader& L, int number, Staged& staged,
                                           const std::string& defPiece, const std::string& defBasket) {
    auto data = std::make_shared<LevelData>();
    L.Read("id", data->id);
    L.Read("levelControllerType", data->levelControllerType);
    // Start of the names of this level's inline templates. The level number and the index of the
    // box or basket keep those names apart, as in "level 2/piece" and "level 2/box 0"; without
    // them a second inline definition would be refused as a duplicate name.
    const std::string stem = fmt::format("level {}", number);
    data->LevelPrefab = ReadTemplateRef(L, "LevelPrefab", Kind::Piece, staged, stem + "/piece", defPiece);

    const Json& boxes = L.Array("BoxDatas", true);
    if (boxes.empty()) L.Fail("BoxDatas", "must hold at least one box");
    if (boxes.size() > size_t(LevelLimits::kMaxBoxes))
        L.Fail("BoxDatas", fmt::format("holds {} boxes, more than the limit of {}", boxes.size(),
                                       LevelLimits::kMaxBoxes));
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Boxes, baskets and poses count from 0 in messages while levels count from 1, so "level
        // 2, box 0" is the first box of the second level.
        AssetReader B(boxes[i], fmt::format("{}, box {}", L.where(), i));
        BoxData bd;
        bd.Prefab = ReadTemplateRef(B, "Prefab", Kind::Box, staged, fmt::format("{}/box {}", stem, i));
        if (B.Has("TransformData")) bd.TransformData = ReadPose(B.Object("TransformData"));
        B.Read("IsRV", bd.IsRV);
        B.Finish();
        data->BoxDatas.push_back(std::move(bd));
    }

    const Json& baskets = L.Array("BasketObjects", true);
    if (baskets.empty()) L.Fail("BasketObjects", "must hold at least one basket");
    if (baskets.size() > size_t(LevelLimits::kMaxBaskets))
        L.Fail("BasketObjects", fmt::format("holds {} baskets, more than the limit of {}", baskets.size(),
                                            LevelLimits::kMaxBaskets));
    long boxCells = 0;
    for (const BoxData& box : data->BoxDatas) {
        const auto* g = box.Prefab->GetComponent<BaseBoxGrid>();
        // The first factor is widened so that the whole product is worked out in long. Boxes of
        // 4x3x2 and 2x2x2 cells add up to 24 + 8 = 32.
        boxCells += long(g->sizeX) * g->sizeY * g->sizeZ;
    }
    // Totals over all baskets: the number of goods, and the cells they need once they are all
    // placed.
    long goods = 0, goodCells = 0;
    for (size_t i = 0; i < baskets.size(); ++i) {
        AssetReader B(baskets[i], fmt::format("{}, basket {}", L.where(), i));
        BasketData bd;
        bd.BasketPrefab = ReadTemplateRef(B, "BasketPrefab", Kind::Basket, staged,
                                          fmt::format("{}/basket {}", stem, i), defBasket);
        const GameObject* good =
            ReadTemplateRef(B, "BasketObject", Kind::Good, staged, fmt::format("{}/good {}", stem, i));
        bd.BasketObject = good->GetComponent<BasketObject>();
        // A basket may hold 0 goods. It then skips the fit test and adds nothing to the totals,
        // but the level as a whole still needs at least one good.
        B.Read("CorrespondingObjectLevelCount", bd.CorrespondingObjectLevelCount,
               Limit::Between(0, LevelLimits::kMaxGoodsPerBasket), true);
        B.Read("GridSize", bd.GridSize);
        B.Read("EnableManualTransform", bd.EnableManualTransform);
        const Json& poses = B.Array("ObjectTransforms");
        for (size_t k = 0; k < poses.size(); ++k)
            bd.ObjectTransforms.push_back(
                ReadPose(AssetReader(poses[k], fmt::format("{}, pose {}", B.where(), k))));
        B.Finish();

        // A good that fits no box of its level could never be placed.
        const ObjectData& od = BlockOf(*bd.BasketObject);
        // Sizes are compared axis by axis without turning the good: a 1x3x1 good does not fit in a
        // 3x1x1 box. One box with room on all three axes is enough, and the box is taken as empty.
        bool fits = false;
        for (const BoxData& box : data->BoxDatas) {
            const auto* g = box.Prefab->GetComponent<BaseBoxGrid>();
            fits = fits || (od.XSize <= g->sizeX && od.YSize <= g->sizeY && od.ZSize <= g->sizeZ);
        }
        if (!fits && bd.CorrespondingObjectLevelCount > 0)
            B.Fail("BasketObject", fmt::format("good \"{}\" ({}x{}x{} cells) fits in no box of the level",
                                               good->name(), od.XSize, od.YSize, od.ZSize));
        goods += bd.CorrespondingObjectLevelCount;
        // Five goods of 2x1x1 cells add 10.
        goodCells += long(bd.CorrespondingObjectLevelCount) * od.XSize * od.YSize * od.ZSize;
        // Logged as a warning and not raised as a fault, so the level still loads. The test needs
        // both the count and the poses, so it comes after the two have been read.
        if (bd.EnableManualTransform && !bd.CanManualTransform())
            Log().warn("assets: {}: {} hand-placed poses for {} goods; the goods are dropped at random",
                       B.where(), bd.ObjectTransforms.size(), bd.CorrespondingObjectLevelCount);
        // `bd` is moved away here, so the checks and totals that read it have to stay above this
        // line.
        data->BasketObjects.push_back(std::move(bd));
    }
    // A level is won when its last good is placed: one without goods could never end, and goods
    // that need more cells than the boxes hold could never all be placed.
    if (goods == 0) L.FailHere("its baskets hold no goods (a level needs at least one good to be won)");
    if (goods > LevelLimits::kMaxGoodsPerLevel)
        L.FailHere(fmt::format("its baskets hold {} goods, more than the limit of {} per level", goods,
                               LevelLimits::kMaxGoodsPerLevel));
    // Equal totals pass, so the goods may fill the boxes to the last cell: with 32 box cells,
    // goods of 32 cells are accepted and goods of 33 are not. Only the sums are compared, which
    // does not show that the shapes can be packed together.
    if (goodCells > boxCells)
        L.FailHere(
            fmt::format("its goods fill {} cells, more than the {} cells of its boxes", goodCells, boxCells));
    L.Finish();
    return data;
}

// The economy between levels (docs/economy.md).
void ReadBetweenLevels(AssetReader& r, GameConfig& c) {
    const Limit nonNeg = Limit::AtLeast(0);
    r.Read("LevelCentsBase", c.LevelCentsBase, nonNeg);
    r.Read("LevelCentsPerGood", c.LevelCentsPerGood, nonNeg);
    r.Read("LevelCentsMax", c.LevelCentsMax, Limit::Between(0, 100000));
    r.Read("RankStart", c.RankStart, Limit::AtLeast(1));
    r.Read("RankStartCents", c.RankStartCents, nonNeg);
    r.Read("FailCoinRewardList", c.FailCoinRewardList);
    const auto& list = c.FailCoinRewardList;
    // The list is flat: entries 0 and 1 form the first pair, 2 and 3 the second. The even size
    // enforced here lets the loop below read list[i + 1] without running past the end.
    if (list.empty() || list.size() % 2 != 0)
        r.Fail("FailCoinRewardList", "must hold (minimum, maximum) pairs, at least one");
    // A pair with equal ends passes. For 5, 10, 20, 8 the first pair is fine and the second is
    // reported as pair 1 (20, 8).
    for (size_t i = 0; i < list.size(); i += 2)
        if (list[i] < 0 || list[i] > list[i + 1])
            r.Fail("FailCoinRewardList", fmt::format("pair {} ({}, {}) must have 0 <= minimum <= maximum",
                                                     i / 2, list[i], list[i + 1]));
    r.Read("FailCountdown", c.FailCountdown, range::Duration);
    r.Read("SkinRewardLevels", c.SkinRewardLevels);
    r.Read("CoinRewardFirstLevel", c.CoinRewardFirstLevel, nonNeg);
    r.Read("CoinRewardEvery", c.CoinRewardEvery, Limit::AtLeast(1));
}

// "renderScale": "auto" or a number in [0.5, 1] (docs/performance.md).
void ReadDisplay(AssetReader& r, GameConfig& c) {
    const Json* v = r.Raw("renderScale");
    if (!v) return;
    if (v->is_string() && v->get<std::string>() == "auto") {
        // 0 stands for "auto" in the configuration. A number in the file must be at least 0.5, so
        // the two cannot be confused.
        c.renderScale = 0;
        return;
    }
    // The type is tested first, so get<double>() runs only on a number; on another type the JSON
    // library would throw its own exception. A string other than "auto" also ends up here and is
    // refused.
    if (!v->is_number() || v->get<double>() < 0.5 || v->get<double>() > 1.0)
        r.Fail("renderScale", "must be \"auto\" or a number in [0.5, 1]");
    c.renderScale = v->get<float>();
}

}  // namespace

// ---- AssetLoader -------------------------------------------------------------------------------------

AssetLoader::AssetLoader(std::filesystem::path dir) : m_dir(std::move(dir)) {}

// The folder is fixed at build time through the macro and is not searched for at run time.
std::filesystem::path AssetLoader::DefaultDir() { return PACKWISE_ASSET_DIR; }

Result<GameConfig> AssetLoader::ParseConfig(const std::string& text, const std::string& label) {
    return Guarded<GameConfig>([&] {
        const Json j = ParseAssetJson(text, label);
        AssetReader r(j, label);
        // Filled field by field and returned only when every check has passed, so a caller gets
        // either a complete configuration or an error.
        GameConfig c;
        using namespace range;
        r.Read("ShakeDura", c.ShakeDura, Duration);
        r.Read("ShakeStrength", c.ShakeStrength, Angle);
        r.Read("ShakeVibrato", c.ShakeVibrato, Strength);
        r.Read("ShakeForce", c.ShakeForce, Strength);
        r.Read("BasketLocalDist", c.BasketLocalDist, Offset);
        r.Read("BasketMargin", c.BasketMargin, Distance);
        r.Read("BasketBorderMargin", c.BasketBorderMargin, Distance);
        r.Read("BasketMoveFactor", c.BasketMoveFactor, Factor);
        r.Read("BasketSpawnPosDura", c.BasketSpawnPosDura, Duration);
        r.Read("BasketSpawnPos", c.BasketSpawnPos, Position);
        r.Read("BasketSpawnZDist", c.BasketSpawnZDist, Distance);
        r.Read("BasketSpawnXDist", c.BasketSpawnXDist, Distance);
        r.Read("BasketScaleUpDownDura", c.BasketScaleUpDownDura, Duration);
        r.Read("BasketScaleUpX", c.BasketScaleUpX, Offset);
        r.Read("BasketScaleUpRotateZ", c.BasketScaleUpRotateZ, Angle);
        r.Read("BasketScaleUpScale", c.BasketScaleUpScale, Scale);
        r.Read("CellGizmoHeight", c.CellGizmoHeight, Offset);
        r.Read("CellGizmoOneLayer", c.CellGizmoOneLayer);
        r.Read("CellGizmoColor", c.CellGizmoColor);
        r.Read("CellGizmoFillColor", c.CellGizmoFillColor);
        r.Read("CellGizmoTextColor", c.CellGizmoTextColor);
        r.Read("CellGizmoTextStyle", c.CellGizmoTextStyle);
        r.Read("BoxExtendX1", c.BoxExtendX1, Distance);
        r.Read("ObjectSpawnScale", c.ObjectSpawnScale, Scale);
        r.Read("ObjectSpawnDura1", c.ObjectSpawnDura1, Duration);
        r.Read("ObjectSpawnDura2", c.ObjectSpawnDura2, Duration);
        r.Read("DoorOpenAngle", c.DoorOpenAngle, Angle);
        r.Read("StarsProgress", c.StarsProgress, Limit::Between(0, 1), true, true);
        // Each threshold is compared with the one before it, and equal neighbours pass: 0.3, 0.3,
        // 0.9 is accepted and 0.5, 0.4 is refused.
        for (size_t i = 1; i < c.StarsProgress.size(); ++i)
            if (c.StarsProgress[i] < c.StarsProgress[i - 1])
                r.Fail("StarsProgress", "must be in ascending order (one threshold per star)");
        r.Read("TouchMoveThreshold", c.TouchMoveThreshold, Distance);
        if (r.Has("WrongObjectMat")) {
            AssetReader m = r.Object("WrongObjectMat");
            c.WrongObjectMat = TemplateFactory::MaterialFrom(m);
            m.Finish();
        } else {
            r.Raw("WrongObjectMat");
        }
        r.Read("WrongObjectShowDura", c.WrongObjectShowDura, Duration);
        r.Read("WrongObjectInterval", c.WrongObjectInterval, Duration);
        r.Read("FinishBasketManagerPos", c.FinishBasketManagerPos, Position);
        r.Read("BasketMoveOutDura", c.BasketMoveOutDura, Duration);
        r.Read("FinishCloseDoorDelay", c.FinishCloseDoorDelay, Duration);
        r.Read("FinishCamPos", c.FinishCamPos, Position);
        r.Read("FinishCamRot", c.FinishCamRot);
        r.Read("FinishCamDura", c.FinishCamDura, Duration);
        r.Read("FinishFxDelay", c.FinishFxDelay, Duration);
        r.Read("FinishWait", c.FinishWait, Duration);
        ReadBetweenLevels(r, c);
        ReadDisplay(r, c);
        r.Finish();
        return c;
    });
}

Result<int> AssetLoader::ParseTemplates(const std::string& text, const std::string& label,
                                        Templates& registry) {
    return Guarded<int>([&] {
        const Json j = ParseAssetJson(text, label);
        AssetReader r(j, label);
        Staged staged(registry);
        ReadTemplateSection(r, staged, label);
        // Has to stay the last step: a fault before it throws past this line and leaves the
        // registry untouched. The reader needs no Finish here, because ReadTemplateSection takes
        // the whole text as its section and finishes it.
        return staged.Commit();
    });
}

Result<std::shared_ptr<const AllLevels>> AssetLoader::ParseLevels(const std::string& text,
                                                                  const std::string& label,
                                                                  Templates& registry) {
    return Guarded<std::shared_ptr<const AllLevels>>([&] {
        const Json j = ParseAssetJson(text, label);
        AssetReader r(j, label);
        Staged staged(registry);
        // The file's own templates are staged before any level is read, so levels can name them
        // wherever the "templates" key stands in the JSON.
        if (r.Has("templates")) {
            AssetReader t = r.Object("templates", "templates");
            ReadTemplateSection(t, staged, label);
        } else {
            r.Raw("templates");
        }
        // Names used by levels and baskets that give none of their own. Left empty, there is no
        // default, and each level must then give its LevelPrefab and each basket its BasketPrefab.
        std::string defPiece, defBasket;
        if (r.Has("defaults")) {
            AssetReader d = r.Object("defaults", "defaults");
            // Only the name is kept here. It is looked up when a level or basket falls back on it,
            // so a default that names no template is reported at that place, and goes unnoticed if
            // nothing uses it.
            d.Read("LevelPrefab", defPiece);
            d.Read("BasketPrefab", defBasket);
            d.Finish();
        } else {
            r.Raw("defaults");
        }
        const Json& levels = r.Array("levels", true);
        if (levels.empty()) r.Fail("levels", "must hold at least one level");
        auto all = std::make_shared<AllLevels>();
        for (size_t i = 0; i < levels.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            AssetReader L(levels[i], fmt::format("{}: level {}", label, number));
            all->Levels.push_back(ReadLevel(L, number, staged, defPiece, defBasket));
        }
        r.Finish();
        // The registry is changed only here, after every level has passed. The levels already
        // refer to the staged prototypes; moving a unique_ptr hands over the ownership and leaves
        // the object at its address.
        staged.Commit();
        return std::shared_ptr<const AllLevels>(std::move(all));
    });
}

Result<std::shared_ptr<const LevelTable_LevelDatas>> AssetLoader::ParseLevelTable(const std::string& text,
                                                                                  const std::string& label) {
    return Guarded<std::shared_ptr<const LevelTable_LevelDatas>>([&] {
        return std::make_shared<const LevelTable_LevelDatas>(LevelTable_LevelDatas::Parse(text, label));
    });
}

namespace {

// Reads the file and passes its text to `parse`, with `file` as the label for messages. Only the
// read is guarded here: the Parse methods catch and log their own faults, so calling them outside
// the try block keeps a fault from being logged twice.
template <class T, class Parse>
Result<T> FromFile(const std::filesystem::path& dir, const std::string& file, Parse&& parse) {
    std::string text;
    try {
        // When `file` is an absolute path, the / operator of std::filesystem drops `dir` and uses
        // `file` alone. LoadForTools depends on this to open a level list outside the asset
        // folder.
        text = ReadAssetFile((dir / file).string(), file);
    } catch (const AssetError& e) {
        Log().error("assets: {}", e.what());
        return Result<T>::Fail(e.what());
    }
    return parse(text, file);
}

}  // namespace

Result<GameConfig> AssetLoader::LoadConfig(const std::string& file) const {
    return FromFile<GameConfig>(m_dir, file,
                                [](const std::string& t, const std::string& l) { return ParseConfig(t, l); });
}

Result<int> AssetLoader::LoadTemplates(const std::string& file) const {
    return FromFile<int>(m_dir, file, [](const std::string& t, const std::string& l) {
        // Goes into the running engine's registry, the same one that LoadLevels searches
        // afterwards.
        return ParseTemplates(t, l, Engine::Get().templates());
    });
}

Result<std::shared_ptr<const AllLevels>> AssetLoader::LoadLevels(const std::string& file) const {
    return FromFile<std::shared_ptr<const AllLevels>>(m_dir, file,
                                                      [](const std::string& t, const std::string& l) {
                                                          return ParseLevels(t, l, Engine::Get().templates());
                                                      });
}

Result<std::shared_ptr<const LevelTable_LevelDatas>> AssetLoader::LoadLevelTable(
    const std::string& resourcePath) const {
    // The resource path comes without an extension: "Table/LevelTable_LevelDatas_a" opens that
    // path with ".json" added, below the asset folder.
    return FromFile<std::shared_ptr<const LevelTable_LevelDatas>>(
        m_dir, resourcePath + ".json",
        [](const std::string& t, const std::string& l) { return ParseLevelTable(t, l); });
}

// The order matters, since the levels name templates that must already be registered. The first
// failure ends the load and its text is passed on without being logged again. Templates that were
// registered stay so when the level list then fails.
Result<ToolAssets> AssetLoader::LoadForTools(const std::filesystem::path& levelsFile) const {
    Result<ToolAssets> out;
    auto config = LoadConfig();
    if (!config) return decltype(out)::Fail(config.error);
    auto templates = LoadTemplates();
    if (!templates) return decltype(out)::Fail(templates.error);
    // A level list of the player's own (an absolute or working-folder path) replaces the shipped one.
    auto levels =
        LoadLevels(levelsFile.empty() ? "levels.json" : std::filesystem::absolute(levelsFile).string());
    if (!levels) return decltype(out)::Fail(levels.error);
    out.value.emplace(ToolAssets{std::move(*config.value), *levels.value});
    return out;
}

Result<GameAssets> AssetLoader::LoadGame(const std::filesystem::path& levelsFile) const {
    Result<GameAssets> out;
    auto tools = LoadForTools(levelsFile);
    if (!tools) return decltype(out)::Fail(tools.error);
    auto table = LoadLevelTable("Table/LevelTable_LevelDatas_a");
    if (!table) return decltype(out)::Fail(table.error);
    // The ad part is filled with the defaults of AdAssets; this function does not read the ad
    // files, which is the work of AdAssets::Load.
    out.value.emplace(
        GameAssets{std::move(tools.value->config), tools.value->levels, *table.value, AdAssets{}});
    return out;
}

}  // namespace pw
