/*
 * Presents simulated ads through the audience network's own handler names. AudienceAd carries what
 * the three formats share, namely loading, validity and disposal, while each format's constructor
 * maps simulator events to its handlers. An ad is built, asked to load, and shown once it reports
 * loaded; after Dispose, loading and showing do nothing. Calls look up the simulator through sim()
 * and skip the work when it answers null.
 */
#include "platform/sdk/AudienceNetworkSdk.h"

namespace pw::audience {

namespace {

// Folds the code into the text because the handlers take a single string: 2 and "no fill" give "no
// fill (code 2)".
std::string ErrorText(int code, const std::string& message) {
    return message + " (code " + std::to_string(code) + ")";
}

}  // namespace

AudienceAd::AudienceAd(AdNetworkSim& sim, SimFormat format, const std::string& placementId,
                       SimAdEvents events, float heightDp)
    : SimAdHandle(sim, SimNetwork::Audience, format, placementId, std::move(events), heightDp) {}

void AudienceAd::Register(GameObject&) {}

void AudienceAd::LoadAd() {
    if (AdNetworkSim* s = sim(); s && !m_disposed) s->Load(id());
}

// Asks the simulator each time instead of remembering the loaded event, so the answer follows the
// simulator's current state.
bool AudienceAd::IsValid() const {
    AdNetworkSim* s = sim();
    return s && !m_disposed && s->IsLoaded(id());
}

void AudienceAd::Dispose() {
    // Set before Destroy, so a handler that runs during it already finds loading and showing
    // refused.
    m_disposed = true;
    if (AdNetworkSim* s = sim()) s->Destroy(id());
}

// The lambdas capture this before the derived members exist, so no event may fire until
// construction has finished. The size argument is ignored: every banner gets a height of 50.
AdView::AdView(AdNetworkSim& sim, const std::string& placementId, AdSize)
    : AudienceAd(sim, SimFormat::Banner, placementId,
                 SimAdEvents{
                     .loaded = [this] { CallHandler(AdViewDidLoad); },
                     .failedToLoad =
                         [this](int code, const std::string& m) {
                             CallHandler(AdViewDidFailWithError, ErrorText(code, m));
                         },
                     .opened = [this] { CallHandler(AdViewWillLogImpression); },
                     .clicked = [this] { CallHandler(AdViewDidClick); },
                 },
                 50) {}

void AdView::Show(AdPosition) {
    // A banner is switched visible rather than shown like the full-screen formats, and the
    // requested position has no effect.
    if (AdNetworkSim* s = sim(); s && !disposed()) s->SetBannerVisible(id(), true);
}

InterstitialAd::InterstitialAd(AdNetworkSim& sim, const std::string& placementId)
    : AudienceAd(sim, SimFormat::Interstitial, placementId,
                 SimAdEvents{
                     .loaded = [this] { CallHandler(InterstitialAdDidLoad); },
                     .failedToLoad =
                         [this](int code, const std::string& m) {
                             // Load and show failures share this handler; only a load failure
                             // carries a code in its text.
                             CallHandler(InterstitialAdDidFailWithError, ErrorText(code, m));
                         },
                     .opened = [this] { CallHandler(InterstitialAdWillLogImpression); },
                     .failedToShow =
                         [this](const std::string& m) { CallHandler(InterstitialAdDidFailWithError, m); },
                     .clicked = [this] { CallHandler(InterstitialAdDidClick); },
                     .closed = [this](bool) { CallHandler(InterstitialAdDidClose); },
                 }) {}

void InterstitialAd::Show() {
    // Whether the ad is loaded is not checked here; IsValid answers that beforehand.
    if (AdNetworkSim* s = sim(); s && !disposed()) s->Show(id());
}

RewardedVideoAd::RewardedVideoAd(AdNetworkSim& sim, const std::string& placementId)
    : AudienceAd(sim, SimFormat::Rewarded, placementId,
                 SimAdEvents{
                     .loaded = [this] { CallHandler(RewardedVideoAdDidLoad); },
                     .failedToLoad =
                         [this](int code, const std::string& m) {
                             CallHandler(RewardedVideoAdDidFailWithError, ErrorText(code, m));
                         },
                     .opened = [this] { CallHandler(RewardedVideoAdWillLogImpression); },
                     .failedToShow =
                         [this](const std::string& m) { CallHandler(RewardedVideoAdDidFailWithError, m); },
                     .clicked = [this] { CallHandler(RewardedVideoAdDidClick); },
                     .rewarded =
                         [this] {
                             // One reward event calls both handlers, completion first. Closing is
                             // a separate event, so an ad closed without a reward reaches only the
                             // close handler.
                             CallHandler(RewardedVideoAdComplete);
                             CallHandler(RewardedVideoAdDidSucceed);
                         },
                     .closed = [this](bool) { CallHandler(RewardedVideoAdDidClose); },
                 }) {}

void RewardedVideoAd::Show() {
    if (AdNetworkSim* s = sim(); s && !disposed()) s->Show(id());
}

}  // namespace pw::audience
