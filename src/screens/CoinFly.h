#pragma once
// The coin fly effect: coin images scatter from the middle of the effect ("CoinFly" state of its
// animator, whose end calls OnCoinFlyAnimEnd), then fly one after another to a coin counter's icon;
// each arriving coin credits its share of the amount to the player's coins, so the balance climbs
// coin by coin. onCoinFlyEnd fires 0.1 s after the last arrival.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/UIEvent.h"

namespace pw {

class Animator;
class GameObject;
class Image;

class CoinFly final : public BehaviourOf<CoinFly> {
public:
    bool CreateCoinUi = false;   ///< create a counter from the registry's template at creation
    Ref<Animator> FlyCoinsAnim;  ///< its direct children are the coin images; state "CoinFly"
    Ref<GameObject> CoinUi;      ///< the counter the coins fly to (a CoinUI object)
    UIEvent<> onCoinFlyEnd;      ///< the last coin has arrived
    float ScatterRadius = 220;   ///< how far the coins spread while scattering, in canvas units

    /// Shares of `num` coins over `count` coin images, in arrival order: the share unit is
    /// max(1, num / count); each coin but the last takes min(unit, remaining - unit) while coins
    /// remain, the last takes the rest. They add up to `num` when it is at least 1.
    static std::vector<int> Shares(int num, int count);

    void Awake() override;
    void RemapRefs(const CloneMap& map) override;

    /// Idle: coins hidden, animator stopped and disabled, nothing in flight.
    void Reset();
    void SetCoinVisible(bool b);
    /// Starts a flight that credits `coinNum` coins.
    void FlyCoin(int coinNum);
    /// End of the scatter: fixes the shares and sends every coin home.
    void OnCoinFlyAnimEnd();
    void OnOneCoinFlyEnd();
    void OnCoinFlyEnd();
    /// The one-step variant: scatter, then credit `coinNum` at once after 0.9 s.
    void FlyCoinsCo(int coinNum);
    /// Destroys the counter object.
    void Dismiss();
    void OnCoinAppear() {}

    bool isFlying() const { return m_isFlying; }

private:
    std::vector<Image*> CoinImages() const;
    void Tick();

    int m_num = 0;
    std::vector<Ref<Image>> m_coins;
    std::vector<int> m_coinGets;
    bool m_isFlying = false;
};

}  // namespace pw
