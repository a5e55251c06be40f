#pragma once
// The GL API, chosen here alone: desktop OpenGL 3.3 core through libepoxy natively, OpenGL ES 3.0
// (WebGL 2) on the web. The renderer's shaders are written once in GLSL 3.30; ShaderSource gives
// each target its own version line and precision.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace pw::gl {

#ifdef __EMSCRIPTEN__
inline constexpr bool kWebGl = true;
#else
inline constexpr bool kWebGl = false;
#endif
/// Texture swizzles (a one-channel texture read as white with alpha): WebGL has none.
inline constexpr bool kHasSwizzle = !kWebGl;

/// The context's GL version times ten (33 for 3.3); WebGL 2 counts as the 3.3 the renderer needs.
int Version();
/// Whether the context offers the named extension (never on the web: nothing optional is used there).
bool HasExtension(const char* name);
/// A shader's source for this target: a leading "#version 330 core" line becomes "#version 300 es"
/// with high precision on the web.
std::string ShaderSource(const std::string& source);

}  // namespace pw::gl
