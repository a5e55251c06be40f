/*
 * Wraps units of the ad network simulator in AdMob-style objects with public handlers. A
 * constructor registers a unit with small lambdas that read those handlers when an event arrives,
 * so they can be assigned after construction. Calls go the other way, through sim() and id(), and
 * do nothing, or give 0 or false, once sim() is null. Answers come from the simulator's queue, not
 * from inside the call. A rewarded interstitial differs: its load holds the ad until the answer
 * hands it over.
 */
#include "platform/sdk/AdMobSdk.h"

namespace pw::admob {

void Initialize(AdNetworkSim& sim, std::function<void(const InitializationStatus&)> done) {
    InitializationStatus status;
    // The status is filled now and carried by value, so a configuration change before the callback
    // runs does not show in it.
    status.adapters[sim.AdapterClass(SimNetwork::AdMob)] = sim.config().enabled;
    sim.Post(0, [done = std::move(done), status] {
        if (done) done(status);
    });
}

// --- BannerView ---------------------------------------------------------------------------------

BannerView::BannerView(AdNetworkSim& sim, const std::string& unitId, AdSize size, AdPosition,
                       SimFormat format)
    : SimAdHandle(sim, SimNetwork::AdMob, format, unitId,
                  SimAdEvents{
                      .loaded = [this] { CallHandler(OnBannerAdLoaded); },
                      .failedToLoad =
                          [this](int code, const std::string& m) {
                              CallHandler(OnBannerAdLoadFailed, AdError{code, m});
                          },
                      .clicked =
                          [this] {
                              // A tap opens the advertiser's page over the game, then returns.
                              CallHandler(OnAdOpened);
                              // Opened and closed arrive back to back in one delivery; no
                              // simulated time passes between them.
                              CallHandler(OnAdClosed);
                          },
                  },
                  size.height, size.width) {}

void BannerView::LoadAd() {
    if (AdNetworkSim* s = sim()) s->Load(id());
}
void BannerView::Show() {
    m_shown = true;
    if (AdNetworkSim* s = sim()) s->SetBannerVisible(id(), true);
}
void BannerView::Hide() {
    m_shown = false;
    if (AdNetworkSim* s = sim()) s->SetBannerVisible(id(), false);
}
float BannerView::GetHeightInPixels() const {
    AdNetworkSim* s = sim();
    return s ? s->BannerHeightPx(id()) : 0;
}
// A view created with width 0 gets the whole screen width; other widths are scaled to pixels.
float BannerView::GetWidthInPixels() const {
    AdNetworkSim* s = sim();
    return s ? s->BannerWidthPx(id()) : 0;
}

// --- Full-screen ads ----------------------------------------------------------------------------

FullScreenAd::FullScreenAd(AdNetworkSim& sim, SimFormat format, const std::string& unitId)
    : SimAdHandle(sim, SimNetwork::AdMob, format, unitId,
                  SimAdEvents{
                      .loaded = [this] { CallHandler(OnAdLoaded); },
                      .failedToLoad =
                          [this](int code, const std::string& m) {
                              CallHandler(OnAdFailedToLoad, AdError{code, m});
                          },
                      .opened = [this] { CallHandler(OnAdOpening); },
                      .failedToShow =
                          [this](const std::string& m) {
                              CallHandler(OnAdFailedToShow, AdError{0, m});
                          },
                      .clicked = [this] { CallHandler(OnAdClicked); },
                      .rewarded = [this] { CallHandler(m_onReward); },
                      .closed = [this](bool) { CallHandler(OnAdClosed); },
                  }) {}

void FullScreenAd::LoadAd() {
    if (AdNetworkSim* s = sim()) s->Load(id());
}
bool FullScreenAd::IsLoaded() const {
    AdNetworkSim* s = sim();
    return s && s->IsLoaded(id());
}
// The simulator's result is dropped: an ad that is not loaded stays silent, while a failed
// presentation is reported through OnAdFailedToShow.
void FullScreenAd::Show() {
    if (AdNetworkSim* s = sim()) s->Show(id());
}

RewardedAd::RewardedAd(AdNetworkSim& sim, const std::string& unitId)
    : FullScreenAd(sim, SimFormat::Rewarded, unitId) {
    // Bridges the base class's argument-free reward event to the typed handler, with the default
    // Reward: 1 of type "coins".
    m_onReward = [this] { CallHandler(OnUserEarnedReward, Reward{}); };
}

// --- RewardedInterstitialAd ---------------------------------------------------------------------

RewardedInterstitialAd::RewardedInterstitialAd(AdNetworkSim& sim, const std::string& unitId,
                                               SimAdEvents events)
    : SimAdHandle(sim, SimNetwork::AdMob, SimFormat::RewardedInterstitial, unitId, std::move(events)) {}

void RewardedInterstitialAd::Load(AdNetworkSim& sim, const std::string& unitId, LoadDone done) {
    // Until the load answers, the ad is held here; the answer hands it over (or drops it).
    auto holder = std::make_shared<std::unique_ptr<RewardedInterstitialAd>>();
    // The handlers need the holder before the ad exists, so it starts empty. Members of a braced
    // list are initialised in order: loaded copies done before failedToLoad moves it away.
    auto* raw =
        new RewardedInterstitialAd(sim, unitId,
                                   SimAdEvents{
                                       .loaded =
                                           [holder, done] {
                                               if (*holder && done) done(std::move(*holder), nullptr);
                                           },
                                       .failedToLoad =
                                           [holder, done = std::move(done)](int code, const std::string& m) {
                                               // Taken out of the holder, the ad is destroyed when
                                               // this handler ends. The error is a local too, so
                                               // its pointer is valid only during the call to done.
                                               auto ad = std::move(*holder);
                                               const AdError e{code, m};
                                               if (done) done(nullptr, &e);
                                           },
                                   });
    holder->reset(raw);
    // Events after the load go to the ad's own handlers.
    SimAdEvents events{
        .opened =
            [raw] {
                CallHandler(raw->OnAdDidPresent);
                CallHandler(raw->OnPaidEvent);
            },
        .failedToShow =
            [raw](const std::string& m) {
                CallHandler(raw->OnAdFailedToPresent, AdError{0, m});
            },
        .rewarded = [raw] { CallHandler(raw->m_onReward, Reward{}); },
        .closed = [raw](bool) { CallHandler(raw->OnAdDidDismiss); },
    };
    if (AdNetworkSim* s = raw->sim()) {
        // These events leave loaded and failedToLoad empty, and SetEvents keeps the old handler
        // for an empty one. They go in before Load so that the set is complete when the answer
        // comes.
        s->SetEvents(raw->id(), std::move(events));
        s->Load(raw->id());
    }
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onReward) {
    // Stored before the simulator is asked, as the rewarded event reads it later; a new call
    // replaces the callback even if the ad is then not shown.
    m_onReward = std::move(onReward);
    if (AdNetworkSim* s = sim()) s->Show(id());
}

}  // namespace pw::admob
