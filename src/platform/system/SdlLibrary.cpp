#include "platform/system/SdlLibrary.h"

#include <SDL2/SDL_syswm.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <type_traits>
#endif

namespace pw {

namespace {

SdlLibrary Open() {
    SdlLibrary sdl;
#ifdef __EMSCRIPTEN__
#define PW_SDL_LINKED(name) sdl.name = &SDL_##name;
    PW_SDL_FUNCTIONS(PW_SDL_LINKED)
#undef PW_SDL_LINKED
    sdl.GetWindowWMInfo = &SDL_GetWindowWMInfo;
#else
    // Kept open for the process: SDL's subsystems and threads live until exit.
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        sdl.missing = std::string("SDL cannot be loaded: ") + (why ? why : "not found");
        return sdl;
    }
    auto get = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(dlsym(lib, name));
        if (!fn && sdl.missing.empty()) sdl.missing = std::string("SDL lacks ") + name;
    };
#define PW_SDL_LOOKUP(name) get(sdl.name, "SDL_" #name);
    PW_SDL_FUNCTIONS(PW_SDL_LOOKUP)
#undef PW_SDL_LOOKUP
    get(sdl.GetWindowWMInfo, "SDL_GetWindowWMInfo");
#endif
    return sdl;
}

}  // namespace

const SdlLibrary& SdlLibrary::Get() {
    static const SdlLibrary sdl = Open();
    return sdl;
}

}  // namespace pw
