#pragma once
// Asks the facade for the banner 3 s after launch and keeps asking, once a second after every walk
// of the banner list that placed nothing, until one is placed. A Unity Ads banner, which does not
// refresh itself, is refreshed every 40 s (held back in 1 s steps while SetCanShow(false)). Asks
// nothing for the whole run when the analytics switch "show_ad" is off at start. A singleton that
// survives scene changes.
#include "ads/AdTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace pw {

class BannerAd : public BehaviourOf<BannerAd> {
public:
    static constexpr InstanceSlot<BannerAd> Instance{};

    /// Seconds from the first frame to the first request, between failed walks, and between Unity
    /// refreshes; the refresh asks again this long after hiding.
    static constexpr float kFirstRequest = 3;
    static constexpr float kRetry = 1;
    static constexpr float kUnityRefresh = 40;
    static constexpr float kRefreshHold = 1;
    static constexpr float kRequireAfterHide = 0.5f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Asks the facade for the banner.
    void Require();
    /// The AdCallback of every banner request.
    void Callback(bool succ, bool reward, pw::Advertiser ad);
    void RefreshUnityBanner();
    /// Holds back (false) or allows a Unity banner refresh.
    void SetCanShow(bool can) { m_canShow = can; }

    bool m_isRequiring = false;
    bool m_canShow = true;
};

}  // namespace pw
