// The coin counter, the coin fly effect and the touch mask that the result screens share.
#include "platform/core/GameObject.h"
#include "screens/CoinFly.h"
#include "screens/CoinUI.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIStyle.h"

namespace pw {
namespace {

using S = UIStyle;

// A gold coin: a disc with a darker rim and a shine.
UIBuilder Coin(UIBuilder parent, std::string name, float size) {
    UIBuilder coin = parent.Child(std::move(name)).At({0.5f, 0.5f}, {0, 0}, {size, size});
    coin.Image(S::Darker(S::Gold, 0.8f), UIShape::Circle).Raycast(false);
    // For size 92 the inner disc is about 68 wide, which leaves a rim of about 12 on every side.
    coin.Child("Inner")
        .At({0.5f, 0.5f}, {0, 0}, glm::vec2(size * 0.74f))
        .Image(S::Gold, UIShape::Circle)
        .Raycast(false);
    coin.Child("Shine")
        .At({0.5f, 0.5f}, {-size * 0.12f, size * 0.14f}, glm::vec2(size * 0.24f))
        .Image(Color{1, 1, 1, 0.6f}, UIShape::Circle)
        .Raycast(false);
    return coin;
}

}  // namespace

CoinUI* ScreenTemplates::BuildCoinCounter(UIBuilder parent, glm::vec2 anchor, glm::vec2 centre) {
    UIBuilder pill =
        parent.Child("CoinUI").At(anchor, centre, {320, 104}).Image(S::Panel, UIShape::Pill).Raycast(false);
    auto* ui = pill.Add<CoinUI>();
    UIBuilder icon = Coin(pill, "Icon", 92);
    // Moves the coin from the pill's middle to its left edge: centred at 52 and 92 wide, it spans
    // 6 to 98, just short of the label at 104.
    icon.Anchors({0, 0.5f}, {0, 0.5f}).Pos({52, 0}).Anim("Pulse", AnimClip::Pulse(1.25f, 0.2f));
    ui->Icon = icon.go()->GetComponent<Animator>();
    // The pivot on the left edge keeps the first digit in place when SetNum widens the label. The
    // initial 160 is LabelWidth for a single character.
    UIBuilder num = pill.Child("CoinNum")
                        .Anchors({0, 0.5f}, {0, 0.5f})
                        .Pivot({0, 0.5f})
                        .Pos({104, 0})
                        .Size({160, 90})
                        .Text("0", 60, S::White, TextAnchor::MiddleLeft)
                        .Shadow(S::Shadow, {0, 4})
                        .Anim("Num", AnimClip::Pulse(1.15f, 0.2f));
    ui->CoinNum = num.go()->GetComponent<Text>();
    ui->Num = num.go()->GetComponent<Animator>();
    return ui;
}

std::unique_ptr<GameObject> ScreenTemplates::BuildCoinUI() {
    auto proto = GameObject::CreateDetached(kCoinUI);
    UIBuilder root(proto.get());
    root.Stretch();
    // The same anchor and offset as on the coin reward screen, so the counter sits at the same
    // spot in both.
    BuildCoinCounter(root, {1, 1}, {-200, -110});
    return proto;
}

CoinFly* ScreenTemplates::BuildCoinFly(UIBuilder parent, CoinUI* counter, int coins) {
    UIBuilder fx = parent.Child("FlyCoins").At({0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* fly = fx.Add<CoinFly>();
    AnimClip scatter;
    // Slightly longer than the 0.5 s scatter tween in FlyCoin, so the coins have reached their
    // spots when the state ends and they are sent off.
    scatter.duration = 0.55f;
    scatter.scale = {{0, 0.4f}, {0.3f, 1.1f}, {0.55f, 1}};
    // The name must equal the state CoinFly plays; if it were absent, FlyCoin would place the
    // coins without a scatter movement.
    fx.Anim("CoinFly", scatter);
    fly->FlyCoinsAnim = fx.go()->GetComponent<Animator>();
    fly->FlyCoinsAnim->onStateEnd.AddListener(fly, &CoinFly::OnCoinFlyAnimEnd);
    // The coins must be direct children of the animator's object, because CoinImages looks no
    // deeper. They stay hidden until FlyCoin shows them.
    for (int i = 0; i < coins; ++i) Coin(fx, "Coin" + std::to_string(i), 76).Active(false);
    if (counter) fly->CoinUi = &counter->gameObject();
    return fly;
}

GameObject* ScreenTemplates::BuildTouchMask(UIBuilder parent) {
    // Fully transparent, but without Raycast(false), unlike the decorative images, so that it can
    // catch touches while active.
    return parent.Child("TouchMask").Stretch().Image(Color{0, 0, 0, 0}).Active(false).go();
}

}  // namespace pw
