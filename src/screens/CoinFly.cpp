/*
 * Plays a two-stage coin animation and pays an amount into the player's balance as the coins land.
 * FlyCoin starts the scatter and a repeating vibration; OnCoinFlyAnimEnd then splits the amount
 * and sends the images to the counter, and each landing runs OnOneCoinFlyEnd. The queue m_coinGets
 * holds the shares still to pay, while m_coins tracks the images still on their way, so its
 * emptying schedules the end event. FlyCoinsCo is a separate path that pays everything in one
 * step.
 */
#include "screens/CoinFly.h"

#include <algorithm>
#include <cmath>

#include "device/AudioManager.h"
#include "device/Vibrator.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/motion/Tween.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "profile/Game.h"
#include "profile/User.h"
#include "screens/CoinUI.h"
#include "screens/UIManager.h"

namespace pw {
namespace {

constexpr const char* kState = "CoinFly";
constexpr float kAppearTick = 0.065f;
constexpr float kFlyDura = 0.3f;
constexpr float kFlyStagger = 0.05f;
constexpr float kFadeDelay = 0.2f;
constexpr float kFadeDura = 0.1f;
constexpr float kEndDelay = 0.1f;
constexpr float kOneStepCredit = 0.9f;

glm::vec2 CanvasCentre(const GameObject& go) {
    const auto* rt = go.GetComponent<RectTransform>();
    return rt ? rt->CanvasRect().center() : glm::vec2(0);
}

}  // namespace

std::vector<int> CoinFly::Shares(int num, int count) {
    // At least 1, so an amount smaller than the coin count still splits into whole coins; the
    // count check avoids a division by zero.
    const int unit = std::max(1, count > 0 ? num / count : 1);
    std::vector<int> out;
    int remaining = num;
    for (int i = 0; i < count; ++i) {
        if (remaining < 1) continue;
        // 23 over 5 coins has unit 4: four coins take 4 and the last takes 7. 3 over 5 has unit 1
        // and gives 1, 1, 0, 0, 1, because one unit is held back for the last coin.
        const int share = i == count - 1 ? remaining : std::min(unit, remaining - unit);
        remaining -= share;
        out.push_back(share);
    }
    return out;
}

void CoinFly::Awake() {
    if (CreateCoinUi)
        if (UIManager* ui = UIManager::Instance)
            if (const CoinUI* proto = ui->CoinUi.get()) {
                CoinUI* counter = Instantiate(*proto, ui->Popup.get());
                counter->transform().SetAsLastSibling();
                counter->gameObject().SetActive(true);
                // Replaces a counter assigned earlier, so the coins fly to the new one and Dismiss
                // destroys it.
                CoinUi = &counter->gameObject();
            }
    Reset();
}

void CoinFly::RemapRefs(const CloneMap& map) {
    map.Remap(FlyCoinsAnim);
    map.Remap(CoinUi);
    onCoinFlyEnd.Remap(map);
}

// Collects the images afresh in child order, which is also their order of departure. Inactive
// children are not filtered out, so SetCoinVisible can find the coins it hid.
std::vector<Image*> CoinFly::CoinImages() const {
    std::vector<Image*> out;
    const Animator* anim = FlyCoinsAnim.get();
    if (!anim) return out;
    const Transform& t = anim->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (Image* img = t.GetChild(i)->gameObject().GetComponent<Image>()) out.push_back(img);
    return out;
}

void CoinFly::Reset() {
    if (Animator* anim = FlyCoinsAnim.get()) {
        anim->Play(kState, 0);
        anim->Stop();
        anim->SetEnabled(false);
    }
    SetCoinVisible(false);
    m_coins.clear();
    m_coinGets.clear();
    // A pending Tick is not cancelled here; it sees the cleared flag and does not reschedule
    // itself.
    m_isFlying = false;
}

void CoinFly::SetCoinVisible(bool b) {
    for (Image* img : CoinImages()) img->gameObject().SetActive(b);
}

void CoinFly::FlyCoin(int coinNum) {
    m_coins.clear();
    m_num = coinNum;
    SetCoinVisible(true);
    Animator* anim = FlyCoinsAnim.get();
    if (anim) {
        anim->SetEnabled(true);
        anim->Play(kState, 0);
    }
    // The scatter: each coin bursts from the middle to a random spot while the state plays.
    const float dura = anim && anim->HasState(kState) ? 0.5f : 0.0f;
    for (Image* img : CoinImages()) {
        // A tween left from an earlier flight would keep fading or moving the coin, and a finished
        // flight leaves its alpha at 0.
        Tween::Kill(img);
        Color c = img->color();
        c.a = 1;
        img->SetColor(c);
        if (auto* rt = img->GetComponent<RectTransform>()) {
            Tween::Kill(rt);
            rt->SetAnchoredPosition({0, 0});
            const float a = Random::Range(0.0f, 6.2831853f);
            // The square root spreads the coins evenly over the area instead of crowding the
            // middle. The lower bound 0.15 keeps them at least 85 units out when ScatterRadius is
            // 220.
            const float r = ScatterRadius * std::sqrt(Random::Range(0.15f, 1.0f));
            Tween::AnchorPos(*rt, Vector2(std::cos(a) * r, std::sin(a) * r), dura);
        }
    }
    m_isFlying = true;
    // Without this, starting again during a scatter would leave two vibration chains running.
    CancelInvoke("appear");
    Invoke("appear", kAppearTick, [this] { Tick(); });
    // With no animator there is no state end to wait for, so the next stage is entered directly.
    if (!anim) OnCoinFlyAnimEnd();
}

void CoinFly::Tick() {
    if (!m_isFlying) return;
    Vibrator::OnUICoinApear();
    Invoke("appear", kAppearTick, [this] { Tick(); });
}

void CoinFly::OnCoinFlyAnimEnd() {
    CancelInvoke("appear");
    m_isFlying = false;
    const std::vector<Image*> coins = CoinImages();
    m_coins.clear();
    m_coinGets = Shares(m_num, static_cast<int>(coins.size()));
    const GameObject* counter = CoinUi.get();
    const CoinUI* ui = counter ? counter->GetComponent<CoinUI>() : nullptr;
    const GameObject* icon = ui && ui->Icon ? &ui->Icon->gameObject() : counter;
    const Animator* anim = FlyCoinsAnim.get();
    // Coins hang from the animator's centre, so the icon's centre relative to it is their goal.
    const glm::vec2 goal =
        icon && anim ? CanvasCentre(*icon) - CanvasCentre(anim->gameObject()) : glm::vec2(0, 0);
    for (size_t i = 0; i < coins.size(); ++i) {
        Image* img = coins[i];
        m_coins.push_back(img);
        // Coin 0 lands after 0.3 s, coin 4 leaves at 0.2 s and lands at 0.5 s. Equal flight times
        // keep the landings in the order of the share queue.
        const float delay = kFlyStagger * static_cast<float>(i);
        Ref<CoinFly> self(this);
        if (auto* rt = img->GetComponent<RectTransform>())
            Tween::AnchorPos(*rt, Vector2(goal), kFlyDura).SetDelay(delay).OnComplete([self] {
                if (CoinFly* f = self.get()) f->OnOneCoinFlyEnd();
            });
        else
            OnOneCoinFlyEnd();
        // Starts 0.2 s into the coin's flight and lasts 0.1 s, so the coin is fully faded just as
        // it lands.
        Tween::Fade(*img, 0, kFadeDura).SetEase(Ease::Linear).SetDelay(delay + kFadeDelay);
    }
    if (Animator* a = FlyCoinsAnim.get()) a->SetEnabled(false);
    // No landing will schedule the end event, so it is scheduled here.
    if (coins.empty()) Invoke("end", kEndDelay, [this] { OnCoinFlyEnd(); });
}

void CoinFly::OnOneCoinFlyEnd() {
    // The queue is empty when the amount was below 1; the coin then lands without payment or sound
    // but is still counted off below.
    if (!m_coinGets.empty()) {
        const int share = m_coinGets.front();
        m_coinGets.erase(m_coinGets.begin());
        IntAttrValue& coins = Game::User().Coins;
        coins.SetValue(coins.Value() + share);
        if (AudioManager* audio = AudioManager::Instance) audio->PlaySound("Whoosh 07", 1);
        Vibrator::OnUICoinCollect();
    }
    if (!m_coins.empty()) {
        m_coins.erase(m_coins.begin());
        if (m_coins.empty()) Invoke("end", kEndDelay, [this] { OnCoinFlyEnd(); });
    }
}

void CoinFly::OnCoinFlyEnd() { onCoinFlyEnd.Invoke(); }

void CoinFly::FlyCoinsCo(int coinNum) {
    if (Animator* anim = FlyCoinsAnim.get()) {
        anim->SetEnabled(true);
        anim->Play(kState, 0);
    }
    // The balance is read when the delay is over, so changes made in the meantime are kept.
    Invoke("credit", kOneStepCredit, [coinNum] {
        IntAttrValue& coins = Game::User().Coins;
        coins.SetValue(coins.Value() + coinNum);
        if (AudioManager* audio = AudioManager::Instance) audio->PlaySound("CashCounter", 1);
    });
}

void CoinFly::Dismiss() {
    if (GameObject* go = CoinUi.get()) Destroy(go);
}

}  // namespace pw
