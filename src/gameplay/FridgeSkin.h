#pragma once
// Dresses a fridge in a skin: on its root, it paints the cabinet, the door (with its seam) and the
// handles in the colours of a SkinLook. The fridge wears the skin in use when it starts; the game
// controller calls Wear at once when the player changes skin.
#include <vector>

#include "platform/core/Behaviour.h"

namespace pw {

class MeshRenderer;

class FridgeSkin final : public BehaviourOf<FridgeSkin> {
public:
    std::vector<Ref<MeshRenderer>> Body;     ///< cabinet walls
    std::vector<Ref<MeshRenderer>> Door;     ///< the door's panel
    std::vector<Ref<MeshRenderer>> Seam;     ///< the freezer seam across the door
    std::vector<Ref<MeshRenderer>> Handles;  ///< door handles

    /// Wears the skin in use (User.CoinSkin).
    void Start() override;
    /// Paints the parts in skin `skinId`'s colours. An unknown skin is logged and the default skin
    /// (0) is worn instead; without any skin template the fridge keeps its authored colours.
    void Wear(int skinId);
    /// The skin worn last; -1 before the first Wear.
    int worn() const { return m_worn; }

    void RemapRefs(const CloneMap& map) override;

private:
    int m_worn = -1;
};

}  // namespace pw
