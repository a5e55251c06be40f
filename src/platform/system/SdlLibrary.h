#pragma once
// SDL, opened when the game first needs it: a window, a sound device, a game controller, a web
// address handed to the system, a clip in a format the game does not read itself. The game is not
// linked against it: Debian's SDL brings some fifty libraries (X11, Wayland, PulseAudio and its
// codecs, D-Bus, systemd), and loading them cost every start, headless ones and `--help` too, about
// 5 ms in the dynamic loader. On the web SDL is built in, and these are its functions as linked.
//
//     const SdlLibrary& sdl = SdlLibrary::Get();
//     if (!sdl.Loaded()) return Fail(sdl.missing);
//     sdl.InitSubSystem(SDL_INIT_VIDEO);
#include <SDL2/SDL.h>

#include <string>

struct SDL_SysWMinfo;  // SDL_syswm.h's, declared here alone (see GetWindowWMInfo)

namespace pw {

// Every SDL function the game calls, without its SDL_ prefix: each row is a member of that name.
// Rows: the core, the window and its GL context, sound, game controllers.
// NOLINTBEGIN(bugprone-macro-parentheses): the rows are names, pasted into declarations
// clang-format off
#define PW_SDL_FUNCTIONS(X)                                                                          \
    X(GetError) X(SetHint) X(InitSubSystem) X(QuitSubSystem) X(OpenURL) X(PollEvent)                 \
    X(CreateWindow) X(DestroyWindow) X(SetWindowTitle) X(GetWindowSize) X(GetWindowDisplayMode)      \
    X(GL_SetAttribute) X(GL_CreateContext) X(GL_DeleteContext) X(GL_MakeCurrent)                     \
    X(GL_SetSwapInterval) X(GL_GetSwapInterval) X(GL_GetDrawableSize) X(GL_SwapWindow)               \
    X(GetNumAudioDrivers) X(GetAudioDriver) X(GetCurrentAudioDriver) X(AudioInit) X(AudioQuit)       \
    X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice) X(LockAudioDevice)                    \
    X(UnlockAudioDevice) X(RWFromFile) X(LoadWAV_RW) X(FreeWAV) X(BuildAudioCVT) X(ConvertAudio)     \
    X(NumJoysticks) X(IsGameController) X(GameControllerOpen) X(GameControllerClose)                 \
    X(GameControllerGetAttached) X(GameControllerRumble)
// clang-format on

/// SDL's functions, opened once for the process at the first `Get()` (any thread) and kept until exit.
struct SdlLibrary {
#define PW_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    PW_SDL_FUNCTIONS(PW_SDL_MEMBER)
#undef PW_SDL_MEMBER
    // NOLINTEND(bugprone-macro-parentheses)
    /// Spelled out: its header (SDL_syswm.h) brings X11's, whose macros (Status, None) clash.
    SDL_bool (*GetWindowWMInfo)(SDL_Window* window, SDL_SysWMinfo* info) = nullptr;

    /// Why SDL is not there ("SDL cannot be loaded: ..." or "SDL lacks SDL_X"); empty when it is.
    std::string missing;
    /// True when every function above may be called.
    bool Loaded() const { return missing.empty(); }

    /// The library, opened at the first call; a failure is kept (and returned again), never retried.
    static const SdlLibrary& Get();
};

/// `SdlLibrary::Get()`, as the call sites read: `Sdl().PollEvent(&e)`.
inline const SdlLibrary& Sdl() { return SdlLibrary::Get(); }

}  // namespace pw
