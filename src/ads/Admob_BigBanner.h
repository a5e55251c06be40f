#pragma once
// The AdMob adapter's big banner: one medium-rectangle view, loaded at start-up and kept hidden
// until a big-banner show finds it loaded.
#include <memory>
#include <string>

#include "ads/AdBase.h"

namespace pw {

class AdMob;
namespace admob {
class BannerView;
}

class Admob_BigBanner {
public:
    Admob_BigBanner();
    ~Admob_BigBanner();

    /// Not loaded, not meant to show; remembers the owner and the unit.
    void Init(AdMob* ad, const std::string& id);
    /// Creates and loads a fresh hidden view (nothing without a unit id).
    void RequestBanner();
    /// A view exists and has loaded.
    bool IsReady();
    /// Shows the loaded view and completes `task`; else asks for a new one and passes `task` on.
    void ShowBanner(AdTaskRef task);
    void HideBanner();
    void OnDestroy();

    AdMob* admob = nullptr;
    std::string unitid_banner;
    std::unique_ptr<admob::BannerView> bannerView;
    bool m_loaded = false;
    bool m_show = false;

private:
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
};

}  // namespace pw
