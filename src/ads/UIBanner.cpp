/*
 * Keeps a UI frame as tall as the ad banner. ResetSize(int) derives the shared Ads::BannerHeight
 * from the display scale, then ResetSize() schedules UpdateSize for the next frame, which turns
 * screen pixels into canvas units; FrameHeightPx converts back for its callers. Scheduling is
 * skipped while the frame is inactive, so Show has to come before ResetSize for a new size to take
 * effect.
 */
#include "ads/UIBanner.h"

#include <cmath>

#include "ads/Ads.h"
#include "framework/SceneSingleton.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetworkSim.h"
#include "platform/ui/Canvas.h"

namespace pw {

namespace {

Routine ResizeNextFrame(UIBanner* self) {
    co_await Wait::NextFrame();
    self->UpdateSize();
}

}  // namespace

void UIBanner::Awake() {
    if (Instance && Instance != this) {
        // A second copy takes its canvas with it.
        if (GameObject* canvas = BannerCanvas.get())
            Destroy(canvas);
        else
            Destroy(&gameObject());
        return;
    }
    Instance = this;
    GameObject* canvas = BannerCanvas ? BannerCanvas.get() : &transform().root()->gameObject();
    Engine::Get().scenes().DontDestroyOnLoad(&canvas->transform().root()->gameObject());
}

void UIBanner::OnDestroy() { ReleaseInstance(Instance, this); }

void UIBanner::Start() { ResetSize(35); }

float UIBanner::GetDeviceScale() {
    AdNetworkSim* sim = Ads::Instance ? Ads::Instance->GetComponent<AdNetworkSim>() : nullptr;
    if (!sim) {
        Log().info("UIBanner: the ad SDK gives no display scale; using 1");
        return 1;
    }
    return sim->DisplayScale();
}

void UIBanner::ResetSize(int) {
    const float scale = GetDeviceScale();
    // A scale of 2 gives 70 pixels; a scale within 0.0001 of zero counts as 1 and gives 35.
    Ads::BannerHeight = std::abs(scale) < 0.0001f ? 35 : 35 * scale;
    ResetSize();
}

void UIBanner::ResetSize() {
    RectTransform* frame = Banner.get();
    if (!frame || !frame->gameObject().activeInHierarchy() || !isActiveAndEnabled()) return;
    // The pending run is cancelled first, so several calls within one frame end in a single
    // UpdateSize.
    if (m_resize) StopCoroutine(m_resize);
    m_resize = StartCoroutine(ResizeNextFrame(this));
}

void UIBanner::UpdateSize() {
    RectTransform* frame = Banner.get();
    if (!frame) return;
    float s = GetDeviceScale();
    if (std::abs(s) < 0.0001f) s = 1;
    // With scale 2, BannerHeight 70 and margins of 5 and 5, h is 70 + 2 x 10 = 90 pixels. At a
    // canvas scale of 1.5 the frame becomes 60 units tall with its centre at 30, so its lower edge
    // rests on the bottom anchor.
    const float h = Ads::BannerHeight + s * (Ads::BannerTopMargin + Ads::BannerBottomMargin);
    // Screen pixels to the canvas's reference units.
    const float toCanvas = 1 / Canvas::Mapping().scale;
    frame->SetSizeDelta({frame->sizeDelta().x, h * toCanvas});
    frame->SetAnchoredPosition({0, h * 0.5f * toCanvas});
}

void UIBanner::Show() {
    if (RectTransform* frame = Banner.get()) frame->gameObject().SetActive(true);
}

void UIBanner::Hide() {
    if (RectTransform* frame = Banner.get()) frame->gameObject().SetActive(false);
}

float UIBanner::FrameHeightPx() {
    if (!Instance || !Instance->Banner) return 0;
    RectTransform* frame = Instance->Banner.get();
    if (!frame->gameObject().activeInHierarchy()) return 0;
    return frame->sizeDelta().y * Canvas::Mapping().scale;
}

}  // namespace pw
