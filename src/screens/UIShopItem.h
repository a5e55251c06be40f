#pragma once
// One cell of the skin shop: the skin it stands for, its picture, the lock, the mark of the skin in
// use and the highlight of the random unlock. A click hands the cell to the shop screen above it.
#include "platform/core/Behaviour.h"

namespace pw {

class SkinPicture;

class UIShopItem final : public BehaviourOf<UIShopItem> {
public:
    Ref<SkinPicture> Icon;        ///< the skin's picture
    Ref<GameObject> LockPic;      ///< shown while the skin is locked
    Ref<GameObject> SelectFrame;  ///< marks the skin in use
    Ref<GameObject> RandomFrame;  ///< the random unlock's current highlight
    bool IsSelect = false;        ///< kept; nothing reads it
    int SkinId = 0;               ///< authored: the skin of the skin list this cell stands for

    /// The skin this cell stands for.
    int Id() const { return SkinId; }
    /// The skin is unlocked (SkinManager).
    bool IsUnlock() const;

    /// Shows the picture (painted in the skin's colours) when unlocked, the lock otherwise.
    void Start() override;
    /// Picture shown, lock hidden.
    void SetUnlock();
    void SetSelect(bool sel);
    void SetRandomFrame(bool sel);
    /// Bound to the cell: passes it to the ShopScreen among its ancestors.
    void OnClick();

    void RemapRefs(const CloneMap& map) override;
};

}  // namespace pw
