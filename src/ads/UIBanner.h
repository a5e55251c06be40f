#pragma once
// The frame in the game's UI that marks the banner's area at the bottom of the screen, sized from
// the banner's height: Ads::BannerHeight plus the top and bottom margins scaled by the display
// scale. The banner itself is drawn by its network over the game (AdScreen draws the simulated
// one inside this frame). A singleton whose canvas survives scene changes; a second copy destroys
// its canvas.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/ui/RectTransform.h"

namespace pw {

class UIBanner : public BehaviourOf<UIBanner> {
public:
    static constexpr InstanceSlot<UIBanner> Instance{};

    /// The canvas that holds the frame (kept across scene changes).
    Ref<GameObject> BannerCanvas;
    /// The frame; UpdateSize sets its height and position (bottom-edge anchor, centred pivot).
    Ref<RectTransform> Banner;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    /// Ads::BannerHeight = 35 x the display scale, then ResetSize(); `pd` is not used.
    void ResetSize(int pd);
    /// While the frame is active: UpdateSize() one frame from now (a pending one is replaced).
    void ResetSize();
    /// Height BannerHeight + scale x (top + bottom margin), centre at half that height.
    void UpdateSize();
    /// The ad SDK's display scale; 1 (with a log line) when it cannot be read.
    static float GetDeviceScale();
    /// The frame's height in screen pixels now (0 while it is hidden); the HUD stays above it.
    static float FrameHeightPx();

private:
    RoutineHandle m_resize;
};

}  // namespace pw
