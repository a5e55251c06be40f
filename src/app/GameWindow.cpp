#include "app/GameWindow.h"

#include <chrono>
#include <cmath>
#include <future>
#include <optional>
#include <vector>

#include "app/StartPhases.h"
#include "device/AudioManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOut.h"
#include "platform/core/CallerCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Font.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiCanvas.h"
#include "platform/render/Window.h"
#include "platform/system/DeviceServices.h"
#include "platform/system/Threads.h"
#include "platform/ui/UIRenderer.h"
#include "screens/UIStyle.h"

namespace pw {

Result<std::unique_ptr<GameWindow>> GameWindow::Open(Engine& engine, const Desc& desc) {
    Result<std::unique_ptr<GameWindow>> gw = Create(desc);
    if (gw) (*gw)->Attach(engine);
    return gw;
}

Result<std::unique_ptr<GameWindow>> GameWindow::Create(const Desc& d) {
    using Made = Result<std::unique_ptr<GameWindow>>;
    std::unique_ptr<GameWindow> gw(new GameWindow());
    const Window::Desc desc{.title = "Packwise", .size = d.size, .hidden = d.hidden, .vsync = d.vsync};
    const auto t0 = StartPhases::Clock::now();
    // The font needs no GL: it is read (3-4 ms) while the window system and the driver make the context.
    auto font = std::async(AsyncLaunch(), [] { return Font::Load(PACKWISE_FONT); });
    gw->m_window = Window::Create(desc);
    gw->m_contextMs = StartPhases::Since(t0);
    if (!gw->m_window) return Made::Fail("no window could be opened (is there a display?)");
    // The player's first frame, as a phone shows its launch screen: before the shaders are built.
    // Plain colour, the cheapest frame there is; the name follows with the renderer's first frame.
    gw->m_window->ShowColor(UIStyle::Launch.vec());
    gw->m_launchMs = StartPhases::Since(t0);
    std::optional<ProgramCache> programs;
    if (!d.programCache.empty()) programs = ProgramCache::Load(d.programCache);
    gw->m_renderer = Renderer::Create(font.get(), programs ? &*programs : nullptr);
    if (programs) programs->Save();
    if (!gw->m_renderer) return Made::Fail("no OpenGL 3.3 context");
    gw->m_renderer->SetWindowKeepsFrame(gw->m_window->KeepsFrame());
    gw->m_scene = std::make_unique<SceneRenderer>(*gw->m_renderer);
    gw->m_scene->settings().emptyColor = UIStyle::Launch.vec();
    gw->m_ui = std::make_unique<UIRenderer>(*gw->m_renderer);
    gw->SetRefreshRate(gw->m_window->RefreshRate());
    return gw;
}

void GameWindow::Attach(Engine& engine) {
    if (!CallerCheck(!m_engine, "GameWindow::Attach: the window has an engine already")) return;
    m_engine = &engine;
    engine.input().SetScreenSize(m_window->Size());
    // The window is a player's desktop: rumble, URLs and reminders may reach it (never under CI).
    // Before the sound device: opening the gamepad adds to SDL's hint list, which SDL's audio thread
    // reads without a lock once it runs (ThreadSanitizer saw the two race).
    engine.device().EnableDesktop();
    if (!engine.audio()) engine.SetAudio(std::make_unique<AudioOut>());
    Resources::PrefetchAudioClips(AudioManager::kClipFolder);
    engine.SetRenderHook([this] { TimedDraw(); });
}

GameWindow::~GameWindow() {
    if (m_engine) m_engine->SetRenderHook({});
    // The GL objects go before the context.
    m_ui.reset();
    m_scene.reset();
    m_renderer.reset();
    m_window.reset();
}

bool GameWindow::ShouldClose() const { return m_window->ShouldClose(); }

glm::ivec2 GameWindow::DrawableSize() const { return m_window->DrawableSize(); }

void GameWindow::SetRefreshRate(double hz) {
    const bool pinned = m_scale.Pinned();
    const float scale = m_scale.Scale();
    m_refreshHz = std::isfinite(hz) && hz > 0 ? hz : 60;
    m_scale = pw::RenderScale(pw::RenderScale::ForRefreshRate(m_refreshHz));
    if (pinned) m_scale.Pin(scale);
}

void GameWindow::SetRenderScale(float scale) {
    if (scale <= 0)
        m_scale.Unpin();
    else
        m_scale.Pin(scale);
}

void GameWindow::SetMultisampling(bool on) {
    m_renderer->SetSceneAntiAliasing(on ? SceneAntiAliasing::Msaa4 : SceneAntiAliasing::EdgeFilter);
}

void GameWindow::SetSceneReuse(bool on) { m_renderer->SetSceneReuse(on); }

const Renderer::Stats& GameWindow::FrameStats() const { return m_renderer->LastFrameStats(); }

void GameWindow::Draw() {
    m_drawnScale = m_scale.Scale();
    m_renderer->SetSceneScale(m_drawnScale);
    m_scene->Render(m_window->DrawableSize());
    // Frames with no UI at all are the boot scene's, between the launch screen and the loading
    // cover: they show the name where the cover will.
    if (m_ui->DrawCanvases() == 0) DrawLaunchTitle();
    m_renderer->EndFrame();
}

void GameWindow::DrawLaunchTitle() {
    const glm::vec2 canvas = UiCanvas::Fit(glm::vec2(m_window->Size())).size;
    const glm::vec2 box{1000, 200};
    TextStyle style;
    style.size = UIStyle::kLaunchTitleSize;
    style.color = UIStyle::White.vec();
    style.shadowColor = UIStyle::Shadow.vec();
    style.shadowOffset = {0, UIStyle::kTitleShadowDrop};
    const glm::vec2 centre = canvas * 0.5f - glm::vec2(0, UIStyle::kLaunchTitleRaise);
    m_renderer->DrawText(UIStyle::kGameName, centre - box * 0.5f, box, style, glm::mat3(1), &m_launchTitle);
}

void GameWindow::TimedDraw() {
    if (m_scale.Pinned()) {
        Draw();
        return;
    }
    // Wall time from the frame's first draw call until the renderer ends it, which includes waiting
    // for the GL to finish the frame before (the GL runs at most one frame behind): with a software
    // rasterizer that is where the raster time shows. Waiting for this frame itself would stop the
    // GL drawing it while the game makes the next. Frame() adds the present where it is work.
    const auto t0 = std::chrono::steady_clock::now();
    Draw();
    // A frame that reused the last 3-D picture says nothing of what drawing one costs.
    if (m_renderer->LastFrameStats().sceneReused) return;
    m_drawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void GameWindow::Frame(float dt) {
    if (!CallerCheck(m_engine != nullptr, "GameWindow::Frame: no engine attached")) return;
    m_events.clear();
    m_window->PollEvents(m_events);
    if (m_window->TakeExposed()) m_renderer->ForgetWindow();
    Input& input = m_engine->input();
    input.SetScreenSize(m_window->Size());
    for (const PointerEvent& e : m_events) input.Push(e);
    // In the background (a hidden page, a phone's app switcher, a window without focus) the game
    // pauses and goes quiet.
    const bool background = m_window->InBackground();
    m_engine->SetApplicationPaused(background);
    if (AudioOut* out = m_engine->audio()) out->SetMasterVolume(background ? 0.0f : AudioListener::volume());
    m_drawMs = -1;
    m_engine->Step(dt);
    m_engine->device().Poll();
    const auto presented = std::chrono::steady_clock::now();
    m_window->Present(m_renderer->LastFrameStats().windowParts);
    if (m_drawMs < 0) return;
    // A swap that waits for the display's refresh is left out; one that does not is where a
    // software GL finishes the frame and copies it to the screen (under X11 most of the frame).
    double ms = m_drawMs;
    if (!m_window->SwapWaitsForDisplay())
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - presented).count();
    m_scale.Update(ms);
}

Status GameWindow::Screenshot(const std::string& file) {
    // A window that flips its buffers holds an older frame in the one read back: draw all of it.
    if (!m_window->KeepsFrame()) m_renderer->ForgetWindow();
    Draw();
    if (m_renderer->SavePng(file)) return {};
    return Status::Fail("could not write '" + file + "'");
}

}  // namespace pw
