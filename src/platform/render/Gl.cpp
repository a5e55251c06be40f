/*
 * Reports the GL version and extensions, from libepoxy natively and as constants under Emscripten,
 * and adapts desktop shader sources to GLSL ES on the web by replacing their first line.
 */
#include "platform/render/Gl.h"

#include <string_view>

namespace pw::gl {

#ifdef __EMSCRIPTEN__
int Version() { return 33; }
bool HasExtension(const char*) { return false; }
#else
int Version() { return epoxy_gl_version(); }
bool HasExtension(const char* name) { return epoxy_has_gl_extension(name); }
#endif

std::string ShaderSource(const std::string& source) {
    if constexpr (!kWebGl) return source;
    constexpr std::string_view kDesktop = "#version 330 core\n";
    // Only this exact first line is replaced; other sources pass through unchanged.
    if (!std::string_view(source).starts_with(kDesktop)) return source;
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n" +
           source.substr(kDesktop.size());
}

}  // namespace pw::gl
