#pragma once
// Draws what the simulated ad networks show, as a phone would: a full-screen card over everything
// for an interstitial (network name, a close button once the network allows it) or a rewarded video
// (a countdown bar: closed early, no reward; at its end, the reward), and the banner as a strip at
// the bottom inside UIBanner's frame. While a full-screen ad shows the game is paused (time scale 0)
// and muted; both are restored exactly when it goes. Tapping the card or the strip is a click on
// the ad. The card and strip live on a top-most canvas of their own; headless, the same states run
// without pixels and the console plays the viewer (ads close / finish / click).
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdNetworkSim.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pw {

class AdNetworkSim;

class AdScreen : public BehaviourOf<AdScreen> {
public:
    /// Sorting order of the ad canvas: above every screen of the game.
    static constexpr int kSortingOrder = 10000;

    /// The networks whose ads are drawn.
    Ref<AdNetworkSim> Networks;

    /// Builds the ad canvas (one per run, kept across scene changes).
    static AdScreen* Build(AdNetworkSim& networks);

    void LateUpdate() override;
    void OnDestroy() override;

    /// The player's taps: the close button, the ad itself.
    void OnClickClose();
    void OnClickAd();

    /// A full-screen ad holds the game paused and muted now.
    bool holdsGame() const { return m_holding; }

private:
    void Hold(bool on);
    void SyncCard();
    void SyncBanner();

    Ref<GameObject> m_card;
    Ref<Text> m_network;
    Ref<Text> m_format;
    Ref<Text> m_hint;
    Ref<GameObject> m_close;
    Ref<GameObject> m_bar;
    Ref<Image> m_barFill;
    Ref<GameObject> m_banner;
    Ref<Text> m_bannerText;
    std::optional<SimNetwork> m_bannerTextFor;  // the network m_bannerText names
    bool m_holding = false;
    float m_savedScale = 1;
    float m_savedVolume = 1;
};

}  // namespace pw
