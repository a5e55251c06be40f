#include "platform/render/RenderPrograms.h"

#include <string>

namespace pw {

namespace {

const char* kFogGlsl = R"(
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
// `dist` is the depth along the view, not the distance to the eye: a flat backdrop then fogs in
// straight bands instead of rings around the view centre.
vec3 ApplyFog(vec3 c, float dist) {
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * dist);
    else if (uFogMode == 3) { float d = uFogParams.z * dist; f = exp(-d * d); }
    return mix(uFogColor, c, f);
}
)";

// Lit per vertex: a software rasterizer's cost is per fragment, and the goods are low-poly with a
// soft wrap light and no highlights, so the light is the same to the eye. Fog stays per fragment
// (a large ground quad runs far past the fog's end).
const char* kLitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;  // rgb: a shade of the material (a = 0) or a colour of its own (a = 1)
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform float uVertexColors;  // 0 draws the material's colour alone (ghosts, glass)
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uWrap;
out vec4 vShade;
out float vDist;
void main() {
    vec4 v = uView * (uModel * vec4(aPos, 1.0));
    vec3 n = normalize(uNormalMat * aNormal);
    float diffuse = max((dot(n, uToLight) + uWrap) / (1.0 + uWrap), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 albedo = mix(uColor.rgb, mix(uColor.rgb * aColor.rgb, aColor.rgb, aColor.a), uVertexColors);
    vec3 c = albedo * (ambient + uLightColor * diffuse);
    vShade = vec4(c, uColor.a);
    gl_Position = uProj * v;
    // The depth in front of the eye, kept signed so that a primitive reaching behind the eye
    // interpolates through zero (abs() at each vertex would fold it back); under a perspective
    // projection that depth is w.
    vDist = uProj[3][3] == 0.0 ? gl_Position.w : abs(v.z);
}
)";

const char* kLitFs = R"(
in vec4 vShade;
in float vDist;
out vec4 oColor;
void main() { oColor = vec4(ApplyFog(vShade.rgb, vDist), vShade.a); }
)";

const char* kUnlitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uView;
uniform mat4 uProj;
out vec4 vColor;
out vec2 vUv;
out float vDist;
void main() {
    vec4 v = uView * vec4(aPos, 1.0);
    vColor = aColor;
    vUv = aUv;
    vDist = abs(v.z);
    gl_Position = uProj * v;
}
)";

const char* kUnlitFs = R"(
in vec4 vColor;
in vec2 vUv;
in float vDist;
out vec4 oColor;
void main() {
    float a = vColor.a;
    if (vUv.x >= 0.0) {  // round particle: soft disc
        float r = length(vUv * 2.0 - 1.0);
        a *= 1.0 - smoothstep(0.8, 1.0, r);
    }
    if (a <= 0.002) discard;
    oColor = vec4(ApplyFog(vColor.rgb, vDist), a);
}
)";

const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// Every UI pixel is a colour times a texel of the atlas: plain pixels sample its white block, glyphs
// and shapes their coverage, rounded corners a quarter disc; fills are cut out as triangles. A
// software rasterizer pays for every instruction on every pixel, and rounded corners and fills
// worked out per pixel (discards, derivatives, an arc tangent) cost about twice this.
const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = vColor * texture(uTex, vUv); }
)";

// A triangle covering the whole viewport, made from the vertex index alone (no buffers).
const char* kResolveVs = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The edge filter, in the manner of fast approximate anti-aliasing, at the scene target's size: the
// luma of the pixel and its four neighbours (unfiltered fetches, the cheapest reads a software
// rasterizer has); where their contrast is low the pixel passes through. On an edge the pixel is
// blended with its neighbour across the edge, so each side of a stair step meets the other half way.
const char* kResolveFs = R"(#version 330 core
uniform sampler2D uScene;
out vec4 oColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 hi = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, p, 0).rgb;
    vec3 n = texelFetch(uScene, ivec2(p.x, min(p.y + 1, hi.y)), 0).rgb;
    vec3 s = texelFetch(uScene, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
    vec3 e = texelFetch(uScene, ivec2(min(p.x + 1, hi.x), p.y), 0).rgb;
    vec3 w = texelFetch(uScene, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
    float lm = Luma(m), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float top = max(lm, max(max(ln, ls), max(le, lw)));
    float range = top - lo;
    if (range < max(0.05, top * 0.125)) { oColor = vec4(m, 1.0); return; }
    // Across a horizontal edge the luma changes vertically: blend with the neighbour on the other
    // side of the edge, the one of the pair that differs most.
    bool horizontal = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
    vec3 a = horizontal ? n : e, b = horizontal ? s : w;
    float da = abs((horizontal ? ln : le) - lm), db = abs((horizontal ? ls : lw) - lm);
    vec3 other = da >= db ? a : b;
    oColor = vec4(mix(m, other, 0.35 * max(da, db) / range), 1.0);
}
)";

// A target onto the window: one bilinear tap a pixel (a little cheaper than the driver's blit).
const char* kStretchFs = R"(#version 330 core
uniform sampler2D uScene;
uniform vec2 uInvOut;  // 1 / the window's size in pixels
out vec4 oColor;
void main() { oColor = vec4(texture(uScene, gl_FragCoord.xy * uInvOut).rgb, 1.0); }
)";

// A target onto the window without blending: each window pixel takes the target pixel it lies in
// (one unfiltered fetch, about two thirds of the bilinear stretch's cost in a software rasterizer).
const char* kStretchNearestFs = R"(#version 330 core
uniform sampler2D uScene;
uniform vec2 uToTexel;  // the target's size / the window's, per axis
out vec4 oColor;
void main() { oColor = vec4(texelFetch(uScene, ivec2(gl_FragCoord.xy * uToTexel), 0).rgb, 1.0); }
)";

std::string WithFog(const char* body) { return std::string("#version 330 core\n") + kFogGlsl + body; }

}  // namespace

bool RenderPrograms::Build(ProgramCache* cache) {
    return lit.Build("lit", kLitVs, WithFog(kLitFs), cache) &&
           unlit.Build("unlit", kUnlitVs, WithFog(kUnlitFs), cache) && ui.Build("ui", kUiVs, kUiFs, cache) &&
           resolve.Build("resolve", kResolveVs, kResolveFs, cache) &&
           stretch.Build("stretch", kResolveVs, kStretchFs, cache) &&
           stretchNearest.Build("stretch nearest", kResolveVs, kStretchNearestFs, cache);
}

}  // namespace pw
