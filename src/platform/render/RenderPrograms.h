#pragma once
// The renderer's GLSL programs: lit meshes, unlit lines and particles, the UI, the edge filter and the
// stretches onto the window (bilinear, nearest). Needs a current GL context.
#include "platform/render/ShaderProgram.h"

namespace pw {

class ProgramCache;

struct RenderPrograms {
    ShaderProgram lit, unlit, ui, resolve, stretch, stretchNearest;

    /// Compiles and links them all (through `cache` where given); false with a log line on the first
    /// that fails.
    bool Build(ProgramCache* cache);
};

}  // namespace pw
