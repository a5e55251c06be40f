/*
 * Mirrors the state of the simulated networks onto one canvas, once per frame. Build creates the
 * banner strip and the full-screen card, both hidden; LateUpdate then polls the networks and
 * switches, sizes and labels them. Taps go the other way: they only ask the networks to close or
 * click, and the picture follows at the next LateUpdate. The pause and mute hang on the same poll
 * through Hold, which saves the time scale and volume when an ad appears and puts them back when
 * it goes.
 */
#include "ads/AdScreen.h"

#include <cmath>
#include <string>

#include "ads/Ads.h"
#include "ads/UIBanner.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/sdk/AdNetworkSim.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilder.h"

namespace pw {

namespace {

constexpr Color kBackdrop{0.04f, 0.05f, 0.09f, 0.97f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMuted{0.72f, 0.76f, 0.86f, 1};
constexpr Color kInk{0.15f, 0.18f, 0.28f, 1};
constexpr Color kBarBack{1, 1, 1, 0.18f};
constexpr Color kBarFill{1.0f, 0.80f, 0.16f, 1};

Color NetworkColor(SimNetwork n) {
    switch (n) {
        case SimNetwork::AdMob:
            return {0.26f, 0.52f, 0.96f, 1};
        case SimNetwork::Audience:
            return {0.23f, 0.35f, 0.60f, 1};
        case SimNetwork::Unity:
            return {0.20f, 0.20f, 0.22f, 1};
    }
    return {0.26f, 0.52f, 0.96f, 1};
}

}  // namespace

AdScreen* AdScreen::Build(AdNetworkSim& networks) {
    UIBuilder root = UIBuilder::Canvas("AdCanvas", kSortingOrder);
    // The canvas stays inactive until every child exists and is wired up, because the per-frame
    // sync relies on the references collected below.
    root.Active(false);
    auto* screen = root.Add<AdScreen>();
    screen->Networks = &networks;

    // The banner strip, placed by SyncBanner inside the banner frame; a full-screen card covers it.
    UIBuilder banner = root.Child("AdBanner")
                           .Anchors({0, 0}, {1, 0})
                           .Pivot({0.5f, 0})
                           .Pos({0, 0})
                           .Size({0, 100})
                           .Image(kWhite)
                           .Button()
                           .OnClick(screen, &AdScreen::OnClickAd);
    screen->m_banner = banner.go();
    screen->m_bannerText = banner.Child("Label").Stretch().Text("Test banner", 40, kInk).text();
    banner.Active(false);

    // The full-screen card: the backdrop takes every touch, so nothing under it plays on.
    UIBuilder card =
        root.Child("AdCard").Stretch().Image(kBackdrop).Button().OnClick(screen, &AdScreen::OnClickAd);
    screen->m_card = card.go();
    UIBuilder creative = card.Child("Creative")
                             .At({0.5f, 0.5f}, {0, 120}, {860, 1100})
                             .Image(kWhite, UIShape::RoundedRect, 48)
                             .Raycast(false);
    screen->m_network =
        creative.Child("Network").At({0.5f, 1}, {0, -150}, {800, 120}).Text("AdMob", 84, kWhite).text();
    screen->m_format =
        creative.Child("Format").At({0.5f, 0.5f}, {0, 0}, {800, 100}).Text("Interstitial", 56, kWhite).text();
    creative.Child("Tagline")
        .At({0.5f, 0}, {0, 140}, {800, 80})
        .Text("Test ad \u00b7 tap to visit", 40, kMuted);
    screen->m_hint = card.Child("Hint").At({0.5f, 0}, {0, 330}, {900, 80}).Text("", 44, kMuted).text();
    UIBuilder bar = card.Child("Countdown")
                        .At({0.5f, 0}, {0, 230}, {860, 36})
                        .Image(kBarBack, UIShape::RoundedRect, 18)
                        .Raycast(false);
    screen->m_bar = bar.go();
    screen->m_barFill = bar.Child("Fill")
                            .Stretch()
                            .Image(kBarFill, UIShape::RoundedRect, 18)
                            .Fill(Image::FillMethod::Horizontal, 0, 0)
                            .Raycast(false)
                            .image();
    UIBuilder close = card.Child("Close")
                          .At({1, 1}, {-90, -150}, {110, 110})
                          .Image(Color{0, 0, 0, 0.55f}, UIShape::Circle)
                          .Button()
                          .OnClick(screen, &AdScreen::OnClickClose)
                          .Label("\u2715", 56, kWhite);
    screen->m_close = close.go();
    card.Active(false);

    Engine::Get().scenes().DontDestroyOnLoad(root.go());
    root.Active(true);
    return screen;
}

// Gives back the time scale and volume if the screen is destroyed in the middle of an ad;
// otherwise Hold returns at once.
void AdScreen::OnDestroy() { Hold(false); }

void AdScreen::Hold(bool on) {
    // SyncCard calls this every frame, so only a change may act. A second save during an ad would
    // store the zeros set below, and the game would stay frozen and silent after the close.
    if (on == m_holding) return;
    m_holding = on;
    if (on) {
        m_savedScale = Time::timeScale();
        m_savedVolume = AudioListener::volume();
        Time::SetTimeScale(0);
        AudioListener::SetVolume(0);
    } else {
        Time::SetTimeScale(m_savedScale);
        AudioListener::SetVolume(m_savedVolume);
    }
}

void AdScreen::OnClickClose() {
    // The button's visibility dates from the last LateUpdate, so canClose is asked again before
    // the ad is closed.
    if (AdNetworkSim* sim = Networks.get(); sim && sim->ScreenAd() && sim->ScreenAd()->canClose())
        sim->CloseScreenAd();
}

void AdScreen::OnClickAd() {
    if (AdNetworkSim* sim = Networks.get()) sim->ClickAd();
}

void AdScreen::LateUpdate() {
    SyncCard();
    SyncBanner();
}

void AdScreen::SyncCard() {
    AdNetworkSim* sim = Networks.get();
    const SimScreenAd* ad = sim && sim->ScreenAd() ? &*sim->ScreenAd() : nullptr;
    // Runs before the early return, so the frame that finds no ad also ends the pause, as it does
    // when the networks themselves are gone.
    Hold(ad != nullptr);
    if (GameObject* card = m_card.get()) card->SetActive(ad != nullptr);
    if (!ad) return;
    // The coloured panel has no field of its own: it is found as the parent of the network label,
    // so moving that label elsewhere would lose the tint.
    if (Image* creative = m_network->transform().parent()->gameObject().GetComponent<Image>())
        creative->SetColor(NetworkColor(ad->network));
    m_network->SetText(NetworkTitle(ad->network));
    m_format->SetText(ad->rewardedFormat() ? "Rewarded video" : "Interstitial");
    m_close->SetActive(ad->canClose());
    m_bar->SetActive(ad->rewardedFormat());
    const float left = std::max(0.0f, ad->duration - ad->elapsed);
    // Rounded up, so the count reaches 0 only when the time is over: 12.4 s into a 30 s rewarded
    // ad, 17.6 s are left, the hint says 18 and the bar stands at about 0.41.
    const int seconds = static_cast<int>(std::ceil(left));
    if (ad->rewardedFormat()) {
        m_barFill->SetFillAmount(ad->duration > 0 ? ad->elapsed / ad->duration : 1);
        m_hint->SetText(left > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned");
    } else {
        // With a closeDelay of 5 and 3.2 s elapsed, 1.8 s remain and the hint reads "Close in 2
        // s".
        const int closeIn = static_cast<int>(std::ceil(std::max(0.0f, ad->closeDelay - ad->elapsed)));
        m_hint->SetText(ad->canClose() ? "" : "Close in " + std::to_string(closeIn) + " s");
    }
}

void AdScreen::SyncBanner() {
    AdNetworkSim* sim = Networks.get();
    GameObject* strip = m_banner.get();
    if (!strip) return;
    const std::optional<SimBannerAd> shown = sim ? sim->NewestVisibleBanner(SimFormat::Banner) : std::nullopt;
    strip->SetActive(shown.has_value());
    if (!shown) return;
    // Inside the banner frame: above its bottom margin, Ads::BannerHeight tall (screen pixels).
    float s = UIBanner::GetDeviceScale();
    // A device scale near zero would flatten the bottom margin to nothing, so it counts as 1.
    if (std::abs(s) < 0.0001f) s = 1;
    // Turns screen pixels into canvas units: at a mapping scale of 2, a BannerHeight of 100
    // becomes 50 units. Heights below one pixel are raised to one first.
    const float toCanvas = 1 / Canvas::Mapping().scale;
    RectTransform* rect = strip->GetComponent<RectTransform>();
    rect->SetSizeDelta({0, std::max(Ads::BannerHeight.get(), 1.0f) * toCanvas});
    rect->SetAnchoredPosition({0, s * Ads::BannerBottomMargin * toCanvas});
    if (m_bannerTextFor != shown->network) {  // the label is built once per network, not every frame
        m_bannerTextFor = shown->network;
        m_bannerText->SetText(std::string(NetworkTitle(shown->network)) + " \u00b7 test banner");
    }
}

}  // namespace pw
