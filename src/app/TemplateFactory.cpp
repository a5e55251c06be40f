#include "app/TemplateFactory.h"

#include <algorithm>
#include <initializer_list>

#include "framework/AssetReader.h"
#include "framework/Env.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/BasketObject.h"
#include "gameplay/BoxConroller.h"
#include "gameplay/BoxGridDisplay.h"
#include "gameplay/DoorLeaf.h"
#include "gameplay/FridgeConroller.h"
#include "gameplay/FridgeShelves.h"
#include "gameplay/FridgeSkin.h"
#include "gameplay/ItemController.h"
#include "gameplay/Level.h"
#include "gameplay/ObjectGridDataContainer.h"
#include "gameplay/SkinLook.h"
#include "platform/core/CallerCheck.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace pw {

namespace {

constexpr float kMinFloorVolume = 0.25f;
/// A basket's walls hold its pile this high; only its front wall is drawn lower (its `size` y), so
/// the goods show over it.
constexpr float kMinBasketWallVolume = 0.3f;
constexpr Color kShelfColor{0.74f, 0.84f, 0.9f, 1};
constexpr Color kLinerColor{0.9f, 0.93f, 0.96f, 1};

std::shared_ptr<Material> Paint(const std::string& name, const Color& c) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = c;
    m->transparent = c.a < 1;
    return m;
}

/// A child showing `shape` at `position`, drawn with `material`.
GameObject* AddMesh(GameObject& parent, const std::string& name, const MeshShape& shape,
                    const Vector3& position, const std::shared_ptr<Material>& material) {
    GameObject* go = parent.CreateChild(name);
    go->transform().SetLocalPosition(position);
    go->AddComponent<MeshFilter>(shape);
    go->AddComponent<MeshRenderer>(material);
    return go;
}

MeshShape BoxShape(const Vector3& size) {
    MeshShape s;
    s.kind = MeshShape::Kind::Box;
    s.size = size;
    return s;
}

/// An open tray: floor slab below y = 0 and four walls around an inner w x d area, `h` high.
/// With `solidHeight` > 0, every wall gets a static collision volume from the floor up to at least
/// that height (the floor's goes on the root, where the caller wants it), and all walls but the one
/// at -x (towards the camera, the one that would hide the goods) are drawn that high, so a good
/// resting on a wall rests on what the player sees.
void AddTray(GameObject& root, float w, float h, float d, float t, const std::shared_ptr<Material>& mat,
             float solidHeight) {
    AddMesh(root, "Floor", BoxShape({w + 2 * t, t, d + 2 * t}), {0, -t / 2, 0}, mat);
    const float back = std::max(h, solidHeight);
    struct Wall {
        const char* name;
        Vector3 pos, size;
    } walls[] = {{"Wall Left", {-(w + t) / 2, h / 2, 0}, {t, h, d + 2 * t}},
                 {"Wall Right", {(w + t) / 2, back / 2, 0}, {t, back, d + 2 * t}},
                 {"Wall Front", {0, back / 2, -(d + t) / 2}, {w, back, t}},
                 {"Wall Back", {0, back / 2, (d + t) / 2}, {w, back, t}}};
    for (const Wall& wall : walls) {
        GameObject* go = AddMesh(root, wall.name, BoxShape(wall.size), wall.pos, mat);
        if (solidHeight <= 0) continue;
        const float held = std::max(wall.size.y, solidHeight);
        go->AddComponent<BoxCollider>(Vector3(0, (held - wall.size.y) / 2, 0),
                                      Vector3(wall.size.x, held, wall.size.z));
    }
}

/// The selection outline of a basket: the edges of the box from (-half.x, bottom, -half.z) to
/// (half.x, half.y, half.z), in warm gold, hidden until the basket is selected.
LineRenderer* AddOutline(GameObject& root, const Vector3& half, float bottom) {
    GameObject* go = root.CreateChild("Outline");
    go->SetActive(false);
    auto* lines = go->AddComponent<LineRenderer>();
    lines->SetBoxEdges({-half.x, bottom, -half.z}, half);
    lines->color = Color{1.0f, 0.84f, 0.22f, 1};
    lines->width = 0.035f;
    return lines;
}

}  // namespace

std::pair<std::unique_ptr<GameObject>, std::unique_ptr<GameObject>> TemplateFactory::Good(
    const std::string& name, const GoodDef& given) {
    GoodDef d = given;
    ObjectData& b = d.block;
    if (!CallerCheck(b.XSize >= 1 && b.YSize >= 1 && b.ZSize >= 1,
                     "TemplateFactory::Good: a block size below 1"))
        for (int* size : {&b.XSize, &b.YSize, &b.ZSize}) *size = std::max(*size, 1);
    const auto mat = Paint(name, d.color);
    const Vector3 size = d.shape.size;

    // Placed in a box: the root sits at the floor of its layer, centred on the footprint.
    auto placed = GameObject::CreateDetached(name + std::string(kPlacedSuffix));
    auto* ogc = placed->AddComponent<ObjectGridDataContainer>();
    ogc->ObjectData = d.block;
    ogc->ID = d.ID;
    placed->AddComponent<BoxCollider>(Vector3(0, size.y / 2, 0), size);
    GameObject* mesh = AddMesh(*placed, "Mesh", d.shape, {0, size.y / 2, 0}, mat);
    auto* item = placed->AddComponent<ItemController>();
    item->meshFilter = mesh->GetComponent<MeshFilter>();

    // Waiting in a basket: a dynamic body centred on the good.
    auto waiting = GameObject::CreateDetached(name);
    auto* good = waiting->AddComponent<BasketObject>();
    good->correspondingObject = ogc;
    good->objectType = d.objectType;
    good->groceryShopID = d.groceryShopID;
    good->groceryShopName = d.groceryShopName;
    good->groceryShopImage = d.groceryShopImage;
    auto* body = waiting->AddComponent<Rigidbody>();
    body->SetMass(d.mass);
    good->rigidbody = body;
    waiting->AddComponent<BoxCollider>(Vector3(0, 0, 0), size * d.basketScale);
    GameObject* look = AddMesh(*waiting, "Mesh", d.shape, {0, 0, 0}, mat);
    look->transform().SetLocalScale(Vector3(d.basketScale));
    return {std::move(placed), std::move(waiting)};
}

std::unique_ptr<GameObject> TemplateFactory::Box(const std::string& name, const BoxDef& given) {
    BoxDef d = given;
    if (!CallerCheck(d.sizeX >= 1 && d.sizeY >= 1 && d.sizeZ >= 1,
                     "TemplateFactory::Box: a grid size below 1"))
        for (int* size : {&d.sizeX, &d.sizeY, &d.sizeZ}) *size = std::max(*size, 1);
    auto root = GameObject::CreateDetached(name);
    auto* grid = root->AddComponent<BaseBoxGrid>();
    grid->sizeX = d.sizeX;
    grid->sizeY = d.sizeY;
    grid->sizeZ = d.sizeZ;
    grid->gridSize = d.gridSize;
    grid->gridCellHeight = d.gridCellHeight;
    grid->sideOffset = d.sideOffset;

    auto* box = root->AddComponent<BoxConroller>();
    box->parentTransform = &root->transform();
    box->position = d.position;
    box->angle = d.angle;
    box->travelDuration = d.travelDuration;
    root->AddComponent<BoxGridDisplay>();  // the column lines while the box is open

    // The inner space is the grid; the pick volume covers it, walls included.
    const float w = d.gridSize * d.sizeX, dep = d.gridSize * d.sizeY, h = d.gridCellHeight * d.sizeZ;
    const float t = d.wallThickness;
    root->AddComponent<BoxCollider>(Vector3(d.sideOffset, h / 2, 0), Vector3(w + 2 * t, h + t, dep + 2 * t));
    GameObject* shell = root->CreateChild("Shell");
    shell->transform().SetLocalPosition({d.sideOffset, 0, 0});
    AddTray(*shell, w, h, dep, t, Paint(name, d.color), 0);
    return root;
}

std::unique_ptr<GameObject> TemplateFactory::Basket(const std::string& name, const BasketDef& d) {
    auto root = GameObject::CreateDetached(name);
    auto* basket = root->AddComponent<BasketController>();
    basket->ShakeStrength = d.ShakeStrength;
    basket->ShakeDura = d.ShakeDura;
    basket->ShakeVibrato = d.ShakeVibrato;
    basket->ShakeRandomness = d.ShakeRandomness;
    const float t = d.wallThickness;
    // The floor's volume reaches well below the visible slab: goods dropped from above must not
    // pass through it within one physics step.
    const float floor = std::max(t, kMinFloorVolume);
    root->AddComponent<BoxCollider>(Vector3(0, -floor / 2, 0),
                                    Vector3(d.size.x + 2 * t, floor, d.size.z + 2 * t));
    AddTray(*root, d.size.x, d.size.y, d.size.z, t, Paint(name, d.color), kMinBasketWallVolume);
    basket->Outline = AddOutline(*root, {d.size.x / 2 + t, d.size.y, d.size.z / 2 + t}, -t);
    return root;
}

std::unique_ptr<GameObject> TemplateFactory::Piece(const std::string& name, const PieceDef& d) {
    auto root = GameObject::CreateDetached(name);
    root->transform().SetLocalEulerAngles(d.euler);
    root->AddComponent<Level>();
    const float w = d.size.x, h = d.size.y, dep = d.size.z, t = d.wallThickness;

    // The cabinet opens towards -z (the camera's side); it has no collision volume, so touches
    // on it pass to the boxes inside.
    GameObject* cabinet = root->CreateChild("Cabinet");
    const auto body = Paint(name, d.color);
    // The skin in use repaints the cabinet, the door, its seam and the handles.
    auto* skin = root->AddComponent<FridgeSkin>();
    auto part = [](std::vector<Ref<MeshRenderer>>& list, GameObject* go) {
        list.emplace_back(go->GetComponent<MeshRenderer>());
        return go;
    };
    part(skin->Body, AddMesh(*cabinet, "Back", BoxShape({w, h, t}), {0, h / 2, dep / 2 - t / 2}, body));
    part(skin->Body, AddMesh(*cabinet, "Left", BoxShape({t, h, dep}), {-w / 2 + t / 2, h / 2, 0}, body));
    part(skin->Body, AddMesh(*cabinet, "Right", BoxShape({t, h, dep}), {w / 2 - t / 2, h / 2, 0}, body));
    part(skin->Body, AddMesh(*cabinet, "Top", BoxShape({w, t, dep}), {0, h - t / 2, 0}, body));
    part(skin->Body, AddMesh(*cabinet, "Bottom", BoxShape({w, t, dep}), {0, t / 2, 0}, body));
    // Shelves under the level's raised boxes, laid when the level's boxes stand: frosted glass, a
    // shade cooler than the cabinet so they read as shelves in every skin.
    auto* shelves = root->AddComponent<FridgeShelves>();
    shelves->innerWidth = w - 2 * t;
    shelves->innerDepth = dep - t;
    shelves->innerCentreZ = -t / 2;
    shelves->floorTop = t;
    shelves->material = Paint(name + "/Shelf", kShelfColor);

    // Two leaves: the door proper turns about the cabinet's right edge (DoorOpenAngle, -120 degrees,
    // swings it towards -z) and carries the touch volume over the whole front; the left leaf turns
    // with it the other way. Each leaf shows the freezer seam and a handle by the middle, so the
    // doors read as doors a player wants to tap.
    GameObject* door = root->CreateChild("Door");
    door->transform().SetLocalPosition({w / 2, h / 2, -dep / 2 - t / 2});
    auto* fridge = door->AddComponent<FridgeConroller>();
    fridge->doorOpenDuration = d.doorOpenDuration;
    door->AddComponent<BoxCollider>(Vector3(-w / 2, 0, 0), Vector3(w, h, t));
    GameObject* left = root->CreateChild("DoorLeft");
    left->transform().SetLocalPosition({-w / 2, h / 2, -dep / 2 - t / 2});
    left->AddComponent<DoorLeaf>()->Door = &door->transform();
    const auto panel = Paint(name + "/Door", d.doorColor);
    const auto seam = Paint(name + "/Seam", SkinLook::SeamOf(d.doorColor));
    const auto metal = Paint(name + "/Handle", Color{0.72f, 0.75f, 0.8f, 1});
    // The inner face: a liner with a door bin, so an open leaf reads as a fridge door.
    const auto liner = Paint(name + "/Liner", kLinerColor);
    const float face = -t / 2, leaf = w / 2;
    MeshShape handle;
    handle.kind = MeshShape::Kind::RoundedBox;
    handle.roundness = 0.03f;
    for (GameObject* go : {door, left}) {
        // +1: the leaf reaches from its hinge towards -x (the door proper), -1: towards +x.
        const float out = go == door ? -1.0f : 1.0f;
        const float mid = out * leaf / 2, free = out * (leaf - 0.12f);
        part(skin->Door, AddMesh(*go, "Panel", BoxShape({leaf, h, t}), {mid, 0, 0}, panel));
        part(skin->Seam, AddMesh(*go, "Seam", BoxShape({leaf * 0.96f, 0.035f, 0.012f}),
                                 {mid, h * 0.2f, face - 0.006f}, seam));
        handle.size = {0.07f, h * 0.3f, 0.07f};
        part(skin->Handles, AddMesh(*go, "Handle", handle, {free, -h * 0.06f, face - 0.05f}, metal));
        handle.size.y = h * 0.12f;
        part(skin->Handles, AddMesh(*go, "FreezerHandle", handle, {free, h * 0.34f, face - 0.05f}, metal));
        AddMesh(*go, "Liner", BoxShape({leaf * 0.86f, h * 0.9f, 0.01f}), {mid, 0, t / 2 + 0.005f}, liner);
        AddMesh(*go, "Bin", BoxShape({leaf * 0.8f, 0.14f, 0.12f}), {mid, -h * 0.12f, t / 2 + 0.07f}, liner);
    }
    GameObject* fx = door->CreateChild("CloseFx");
    // A short frosty puff each time the door shuts (the door switches this object on as it closes).
    fx->SetActive(false);
    fx->transform().SetLocalPosition({-w / 2, 0, -t});
    fx->transform().SetLocalEulerAngles({-90, 0, 0});
    fx->transform().SetLocalScale(Vector3(0.6f));
    auto* puff = fx->AddComponent<ParticleSystem>();
    puff->loop = false;
    puff->duration = 0.8f;
    puff->SetStartColor(Color{0.85f, 0.93f, 1, 1});
    fridge->closeParticle = fx;
    return root;
}

std::unique_ptr<GameObject> TemplateFactory::Theme(const std::string& name, const ThemeDef& d) {
    auto root = GameObject::CreateDetached(name);
    root->transform().SetLocalEulerAngles(d.euler);
    root->AddComponent<Env>()->FogColor = d.FogColor;
    MeshShape backdrop;
    backdrop.kind = MeshShape::Kind::Quad;
    // Wide enough to fill a landscape window at the widened view.
    backdrop.size = {200, 80, 0};
    AddMesh(*root, "Backdrop", backdrop, {0, 10, 30}, Paint(name + "/Backdrop", d.background));
    MeshShape ground;
    ground.kind = MeshShape::Kind::Plane;
    ground.size = {80, 0, 80};
    AddMesh(*root, "Ground", ground, {0, -0.01f, 0}, Paint(name + "/Ground", d.ground));
    return root;
}

std::unique_ptr<GameObject> TemplateFactory::Skin(const std::string& name, const SkinDef& d) {
    auto root = GameObject::CreateDetached(name);
    auto* look = root->AddComponent<SkinLook>();
    look->Id = d.id;
    look->Name = d.name;
    look->Body = d.body;
    look->Door = d.door;
    look->Handle = d.handle;
    return root;
}

std::shared_ptr<Material> TemplateFactory::MaterialFrom(AssetReader& r) {
    auto m = std::make_shared<Material>();
    r.Read("name", m->name);
    r.Read("color", m->color);
    m->transparent = m->color.a < 1;
    r.Read("transparent", m->transparent);
    return m;
}

}  // namespace pw
