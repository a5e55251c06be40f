/*
 * Runs the caller's next step either before returning or later from the ad's callback, depending
 * on pacing.
 */
#include "screens/InterstitialOnNext.h"

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"

namespace pw {

bool InterstitialOnNext(int level, std::function<void()> next) {
    Ads* ads = Ads::Instance;
    if (!ads || !ads->CanPlayInterstitial(level)) {
        next();
        return false;
    }
    ads->ShowInterstitial([level, next = std::move(next)](bool isReqSucc, bool, Advertiser) {
        if (isReqSucc) {
            // Looked up afresh, since the callback may run after the instance seen above is gone.
            if (Ads* a = Ads::Instance) a->PlayedInterstitialAds(level);
            if (GAWrapper* ga = GAWrapper::Instance) ga->PE_SuccessPageInterstitialOnClickNext(level);
        }
        next();
    });
    return true;
}

}  // namespace pw
