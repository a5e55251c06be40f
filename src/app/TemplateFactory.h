#pragma once
// Builds the prototype object trees of the templates from their checked definitions. Each
// prototype carries the game's components with the fields of its definition, collision volumes
// where touches and physics need them, and procedural meshes for the look.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/TemplateDefs.h"

namespace pw {

class AssetReader;
class GameObject;
struct Material;

/// The name of a good's placed half is the good's name with this suffix; no other template may
/// carry a name ending in it.
inline constexpr std::string_view kPlacedSuffix = "/Placed";

class TemplateFactory {
public:
    /// The placed good (named `name` + "/Placed": ObjectGridDataContainer, ItemController, a
    /// collision volume around the block) and the good waiting in a basket (named `name`:
    /// BasketObject pointing at the placed one, a dynamic body). Returns {placed, waiting}. A block
    /// size below 1 is a caller bug (the loader checks the assets): in release it is taken as 1.
    static std::pair<std::unique_ptr<GameObject>, std::unique_ptr<GameObject>> Good(const std::string& name,
                                                                                    const GoodDef& d);
    /// A box: BaseBoxGrid, BoxConroller and BoxGridDisplay on the root, with the pick volume; floor
    /// and walls. A grid size below 1 is a caller bug: in release it is taken as 1.
    static std::unique_ptr<GameObject> Box(const std::string& name, const BoxDef& d);
    /// A basket: BasketController on the root (whose collision volume is the floor); walls.
    static std::unique_ptr<GameObject> Basket(const std::string& name, const BasketDef& d);
    /// A level piece: Level on the root; the cabinet; the door (child "Door", hinged on its right
    /// edge, FridgeConroller with a collision volume) and its close effect.
    static std::unique_ptr<GameObject> Piece(const std::string& name, const PieceDef& d);
    /// Theme scenery: Env on the root, a backdrop and the ground.
    static std::unique_ptr<GameObject> Theme(const std::string& name, const ThemeDef& d);
    /// A fridge skin: a bare object carrying its SkinLook.
    static std::unique_ptr<GameObject> Skin(const std::string& name, const SkinDef& d);

    /// A material from its asset description {"name", "color", "transparent"}; transparent
    /// defaults to an alpha below 1.
    static std::shared_ptr<Material> MaterialFrom(AssetReader& r);
};

}  // namespace pw
