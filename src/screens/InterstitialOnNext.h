#pragma once
// The screens' "move on" step: an interstitial where pacing allows, then the next step in every case.
#include <functional>

namespace pw {

/// Where `Ads.CanPlayInterstitial(level)` allows, shows an interstitial; when it was served, counts
/// it (`PlayedInterstitialAds`) and reports `PE_SuccessPageInterstitialOnClickNext(level)`; then
/// calls `next` whatever the outcome. Without an allowed interstitial calls `next` at once.
/// Returns whether an interstitial was asked for. `next` must guard its own targets (it may run
/// frames later, after the screen is gone).
bool InterstitialOnNext(int level, std::function<void()> next);

}  // namespace pw
