/*
 * Fills the table of SDL function pointers, by address on the web and by symbol lookup elsewhere.
 * Both ways expand PW_SDL_FUNCTIONS, so a row added there is bound here too.
 */
#include "platform/system/SdlLibrary.h"

#include <SDL2/SDL_syswm.h>

#ifndef __EMSCRIPTEN__
#include "platform/system/SharedLibrary.h"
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
    SharedLibrary lib("libSDL2-2.0.so.0", "SDL");
#define PW_SDL_LOOKUP(name) lib.Get(sdl.name, "SDL_" #name);
    PW_SDL_FUNCTIONS(PW_SDL_LOOKUP)
#undef PW_SDL_LOOKUP
    lib.Get(sdl.GetWindowWMInfo, "SDL_GetWindowWMInfo");
    // The pointers outlive lib, whose destruction leaves the library open.
    sdl.missing = lib.missing();
#endif
    return sdl;
}

}  // namespace

const SdlLibrary& SdlLibrary::Get() {
    static const SdlLibrary sdl = Open();
    return sdl;
}

}  // namespace pw
