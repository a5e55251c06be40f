#pragma once
// The row of baskets below the fridge: the level's baskets (children of the row, along its local z
// axis), the selection, sideways scrolling with a finger, and the wrong-position ghosts that the
// box grids show. The row's own object carries the collision volume that touch rays hit.
#include <map>
#include <vector>

#include "gameplay/ITouchListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/math/Math.h"

namespace pw {

class BasketController;
class BasketObject;
class LevelData;
class WrongObject;

class BasketManager : public BehaviourOf<BasketManager>, public ITouchListener {
public:
    static constexpr float kRaisedScreenMargin = 0.015f;  ///< of the screen's width, around a raised basket
    static constexpr float kRaisedBounceRoom = 1.06f;     ///< the raised basket's overshoot, allowed for
    /// The row, set at creation.
    static constexpr InstanceSlot<BasketManager> Instance{};

    /// The baskets of the current level, in row order.
    std::vector<Ref<BasketController>> BasketControllers;
    /// The selected basket; none after deselection, and reads as none once the level that held it
    /// is rebuilt.
    Ref<BasketController> selectedBasket;
    Vector3 InitPos{0, 0, 0};       ///< world position at creation
    Vector3 basePosition{0, 0, 0};  ///< world position after the level was built; centre of the scroll
    /// One ghost per placed-good template of the level (keyed by the template's object).
    std::map<const GameObject*, Ref<WrongObject>> m_wrongObjs;
    bool m_touch = false;        ///< a touch that began on the row is in progress
    bool m_lastHit = false;      ///< the previous event of this touch hit the row
    Vector3 m_lastPos{0, 0, 0};  ///< world point of the previous hit
    float m_touchMoved = 0;      ///< finger travel over the row during this touch, world units

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const CloneMap& map) override;

    /// Takes over the level's baskets from the level manager and rebuilds the ghosts.
    void Load(const LevelData& levelData);
    /// The basket whose pick band (GameConfig.BasketMargin wide, centred on it) holds local z
    /// `lz`; beyond the ends, the first or the last basket. The row must hold a basket.
    BasketController* GetBasketByZ(float lz) const;

    /// Whether the screen shows the whole row at once (then a drag does not scroll it).
    bool RowFitsScreen() const;

    // Touch listener: scrolls on drags (a row wider than the screen), selects on taps; never
    // swallows.
    void OnTouchDown(const RaycastHit& hit, bool& swallow) override;
    void OnTouchDrag(const RaycastHit& hit, bool isHit, bool& swallow) override;
    void OnTouchUp(const RaycastHit& hit, bool isHit, bool& swallow) override;

    /// Selects `basket` (the others go to rest) and leaves erase mode.
    void BasketScaleUp(BasketController* basket);
    /// Deselects `basket` and clears the selection.
    void BasketScaleDown(BasketController* basket);
    /// Erase mode switched: the selected basket (it stays selected) looks lowered while erasing
    /// and raised again after.
    void ShowEraseMode(bool erasing);
    /// Shows the ghost of placed-good template `templateObj` under `parent` for
    /// GameConfig.WrongObjectShowDura; null when the level has no live ghost for it.
    GameObject* SpawnWrongObject(const GameObject* templateObj, Transform* parent);

private:
    void DestroyGhosts();
    // Before `basket` rises: slides the row (within its drag range) and sets the basket's lift
    // so that the raised, grown basket stays on the screen and above the HUD's bottom edge.
    void FitRaised(BasketController& basket);
    // A hidden, stripped copy of `templateObj` showing basket good `good`'s mesh as a placed copy does.
    GameObject* MakeGhost(const GameObject& templateObj, const ::pw::BasketObject& good);
};

}  // namespace pw
