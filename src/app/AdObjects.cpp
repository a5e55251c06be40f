#include "app/AdObjects.h"

#include "ads/AdMob.h"
#include "ads/AdScreen.h"
#include "ads/Ads.h"
#include "ads/BannerAd.h"
#include "ads/FBAd.h"
#include "ads/UIBanner.h"
#include "ads/UnityAd.h"
#include "app/AdAssets.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/sdk/AdNetworkSim.h"
#include "platform/ui/UIBuilder.h"

namespace pw {

namespace {

// Sorting order of the banner frame's canvas: over the game's screens, under the ads themselves.
constexpr int kBannerCanvasOrder = 9000;
constexpr Color kFrameColor{0.92f, 0.93f, 0.96f, 1};

void BuildBannerFrame() {
    UIBuilder root = UIBuilder::Canvas("BannerCanvas", kBannerCanvasOrder);
    root.Active(false);
    auto* ui = root.Add<UIBanner>();
    // Bottom-edge anchor, centred pivot: the frame's lower edge lies on the screen's bottom edge.
    UIBuilder frame = root.Child("Banner")
                          .Anchors({0, 0}, {1, 0})
                          .Pivot({0.5f, 0.5f})
                          .Pos({0, 0})
                          .Size({0, 0})
                          .Image(kFrameColor)
                          .Raycast(false);
    ui->BannerCanvas = root.go();
    ui->Banner = frame.rect();
    root.Active(true);
}

}  // namespace

Ads* BuildAdObjects(const AdAssets& assets) {
    if (Ads::Instance) return Ads::Instance;  // a reloaded scene: the live ones stay
    GameObject* go = GameObject::Create("Ads");
    go->SetActive(false);
    auto* sim = go->AddComponent<AdNetworkSim>();
    sim->seed = Random::ClockSeed();  // the run's --seed when it has one
    sim->Configure(assets.sim);
    auto* ads = go->AddComponent<Ads>();
    ads->rewardedVideoPlacements = assets.settings->rewardedVideoPlacements;
    ads->adapterFactory = [networks = Ref<AdNetworkSim>(sim),
                           settings = assets.settings](pw::Advertiser kind) -> std::unique_ptr<AdBase> {
        switch (kind) {
            case pw::Advertiser::AdMob:
                return std::make_unique<AdMob>(networks, settings);
            case pw::Advertiser::FBAd:
                return std::make_unique<FBAd>(networks, settings);
            case pw::Advertiser::UnityAd:
                return std::make_unique<UnityAd>(networks, settings);
        }
        return nullptr;
    };
    go->SetActive(true);

    BuildBannerFrame();
    GameObject* banner = GameObject::Create("BannerAd");
    banner->AddComponent<BannerAd>();
    AdScreen::Build(*sim);
    return ads;
}

}  // namespace pw
