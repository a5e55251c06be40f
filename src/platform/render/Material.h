#pragma once
// The surface look of mesh renderers. A material is shared: renderers copied from one template
// point at the same one, and a look set on an asset material changes every renderer using it.
// MeshRenderer::material() gives a renderer a private copy before it is changed on its own.
#include <memory>
#include <string>

#include "platform/math/Math.h"

namespace pw {

struct Material {
    std::string name{};
    Color color{1, 1, 1, 1};
    /// Drawn after the opaque meshes, blended by the colour's alpha, without depth writes (ghosts,
    /// glass). An opaque material ignores the alpha.
    bool transparent = false;
};

}  // namespace pw
