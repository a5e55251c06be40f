#pragma once
// One basket of the row below the fridge: a pile of identical goods dropped in under physics when
// the level is built. Placing a good hides one of them, erasing shows one again, so the pile always
// mirrors how many goods of this kind are still to be placed. A selected basket moves out of line,
// tilts and grows.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/math/Math.h"

namespace pw {

class BaseBoxGrid;
class BasketObject;
class BoxCollider;
class LineRenderer;
struct BasketData;

class BasketController : public BehaviourOf<BasketController> {
public:
    /// The good this basket holds (set by the level loader).
    Prefab<::pw::BasketObject> BasketObject;
    /// The goods created in the basket: creation order until the pile has settled, then the goods
    /// nearest the top of the pile first.
    std::vector<Ref<::pw::BasketObject>> BasketObjects;
    bool isOn = false;     ///< selected (scaled up)
    int InLevelCount = 0;  ///< goods to create (set by the level loader)
    /// Rest pose recorded when the goods were created.
    Vector3 m_localPos{0, 0, 0}, m_localEuler{0, 0, 0}, m_scale{1, 1, 1};
    float ShakeStrength = 10;    ///< empty-basket shake amplitude, degrees about local x
    float ShakeDura = 0.3f;      ///< empty-basket shake duration, seconds
    int ShakeVibrato = 10;       ///< empty-basket shake oscillations
    float ShakeRandomness = 90;  ///< empty-basket shake randomness, degrees
    /// Gold edges around the basket, shown while it looks selected (may be none).
    Ref<LineRenderer> Outline;
    /// Extra local y of the raised pose, so that a raised basket stays above the screen's bottom
    /// strip (set by the row when it selects the basket; 0 when it fits as it is).
    float RaiseLift = 0;

    void Awake() override;
    void RemapRefs(const CloneMap& map) override;

    /// Fills the basket with InLevelCount goods: hand-placed and frozen when the entry allows it,
    /// otherwise dropped at random above the basket, each turned about the basket's up axis to the
    /// heading it will have once placed in `landsIn` (none: the template's own pose); then starts
    /// the settling routine.
    void SpawnOn(const BasketData& basketData, const BaseBoxGrid* landsIn);
    /// The settling routine: lets dropped goods fall for GameConfig.BasketSpawnPosDura, freezes the
    /// pile and orders the goods top of the pile first.
    Routine EnableCollider();
    /// Goods still shown.
    int GetActiveObjectCount() const;
    int ActiveObjectCount() const { return GetActiveObjectCount(); }
    /// GetActiveObjectCount() > 0, stopping at the first active good (asked at every drop attempt).
    bool HasActiveObject() const;
    /// True when no good is hidden (also for an empty basket).
    bool IsFull() const;
    /// Selection look: moved out, tilted and grown over GameConfig.BasketScaleUpDownDura; the
    /// move and the growth overshoot a little and settle (a bounce), and the outline shows.
    void ScaleUp();
    /// Rest look: back to the rest pose over the same duration; the outline hides.
    void ScaleDown();
    /// The selection look (raised) or the rest look, leaving `isOn` as it is: erase mode lowers the
    /// selected basket without deselecting it.
    void ShowRaised(bool raised);
    /// The empty-basket shake; the basket ends untilted and stays selected.
    void NoObjectShake();
    /// One good left the basket: hides the first shown good in list order.
    void OnPlaceObject();
    /// One good came back: shows the last hidden good in list order.
    void OnEraseObject();

private:
    /// Goods dropped on top of each other push apart hard, and now and then one is thrown over a
    /// wall: a good whose centre lies beyond the basket's floor goes back in, onto the pile.
    void ReturnStrays();

    Ref<BoxCollider> m_boxCollider;  // the floor: the basket's footprint, walls included
};

}  // namespace pw
