/*
 * Keeps one big banner view for the AdMob adapter and shows it only if it has already loaded.
 * ShowBanner completes the task at once with a loaded view; otherwise it starts a load and passes
 * the task on, so that load can serve only a later request. The view's callbacks keep m_loaded
 * current, while m_show records whether the banner is wanted on screen.
 */
#include "ads/Admob_BigBanner.h"

#include "ads/AdMob.h"
#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "ads/Logger.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdMobSdk.h"

namespace pw {

namespace {
constexpr const char* kLabel = "BigBanner";
}

Admob_BigBanner::Admob_BigBanner() = default;
Admob_BigBanner::~Admob_BigBanner() = default;

// Only stores the id and owner and clears the flags; loading starts with RequestBanner.
void Admob_BigBanner::Init(AdMob* ad, const std::string& id) {
    m_loaded = false;
    m_show = false;
    admob = ad;
    unitid_banner = id;
}

void Admob_BigBanner::RequestBanner() {
    AdNetworkSim* sim = admob ? admob->Networks() : nullptr;
    if (unitid_banner.empty() || !sim) return;
    Log().debug("RequestBanner Big");
    // A view that never loaded is dropped with its reference: the new one replaces it.
    bannerView = std::make_unique<admob::BannerView>(*sim, unitid_banner, admob::AdSize::MediumRectangle(),
                                                     admob::AdPosition::Bottom, SimFormat::BigBanner);
    m_loaded = false;
    // The handlers are attached before LoadAd, so no outcome can arrive unheard.
    bannerView->OnBannerAdLoaded = [this] { HandleOnAdLoaded(); };
    bannerView->OnBannerAdLoadFailed = [this](const admob::AdError& e) { HandleOnAdFailedToLoad(e.message); };
    bannerView->OnAdOpened = [this] { HandleOnAdOpened(); };
    bannerView->OnAdClosed = [this] { HandleOnAdClosed(); };
    bannerView->LoadAd();
    // A preload must not appear by itself; HandleOnAdLoaded hides the view again unless m_show is
    // set.
    bannerView->Hide();
}

bool Admob_BigBanner::IsReady() {
    Log().debug("{}   {}", bannerView ? bannerView->unitId() : "null", m_loaded);
    return bannerView && m_loaded;
}

void Admob_BigBanner::ShowBanner(AdTaskRef task) {
    Log().debug("ShowBanner Big");
    m_show = false;
    if (bannerView) {
        bannerView->Hide();
        if (m_loaded) {
            m_show = true;
            bannerView->Show();
            if (task) task->OnAdCompletedSuccess(pw::Advertiser::AdMob);
            return;
        }
    }
    RequestBanner();
    // Also reached when RequestBanner gave up for lack of an id or networks, so the task moves on
    // either way.
    if (task) task->ReqNextAd();
}

void Admob_BigBanner::HideBanner() {
    m_show = false;
    if (bannerView) bannerView->Hide();
}

// m_loaded may stay true here; IsReady and ShowBanner test the view first, so the flag alone
// counts for nothing.
void Admob_BigBanner::OnDestroy() { bannerView.reset(); }

void Admob_BigBanner::HandleOnAdLoaded() {
    m_loaded = true;
    Log().debug("HandleAdLoaded event received");
    Logger::Log("ShowBanner-done:BigBanner");
    if (!m_show && bannerView) bannerView->Hide();
    Logger::Log("admob-showbanner");
    AdNetworkAdapter::AdEvent(AdNetworkAdapter::AdAction::Loaded, AdNetworkAdapter::AdFormat::Banner,
                              AdMob::Name(), kLabel);
    AdNetworkAdapter::AdEvent(AdNetworkAdapter::AdAction::Show, AdNetworkAdapter::AdFormat::Banner,
                              AdMob::Name(), kLabel);
}

void Admob_BigBanner::HandleOnAdFailedToLoad(const std::string& message) {
    Log().info("HandleFailedToReceiveAd event received with message: {}", message);
    if (!Ads::LimitBannerEvent)
        AdNetworkAdapter::AdEvent(AdNetworkAdapter::AdAction::FailedShow, AdNetworkAdapter::AdFormat::Banner,
                                  AdMob::Name(), kLabel);
    // No task is touched, as ShowBanner has already passed it on. With the flag cleared, the next
    // ShowBanner requests a new view.
    m_loaded = false;
    Log().info("HandleFailedToReceiveAd event received with message: {}", message);
}

void Admob_BigBanner::HandleOnAdOpened() {
    Log().debug("HandleAdOpened event received");
    AdNetworkAdapter::AdEvent(AdNetworkAdapter::AdAction::Clicked, AdNetworkAdapter::AdFormat::Banner,
                              AdMob::Name(), kLabel);
}

void Admob_BigBanner::HandleOnAdClosed() { Log().debug("HandleAdClosed event received"); }

}  // namespace pw
