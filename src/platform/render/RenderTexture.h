#pragma once
// An off-screen colour target a camera can render into and a material can read. A description
// only, for now: the renderer does not composite camera targets yet.
namespace pw {

struct RenderTexture {
    enum class Format { ARGB32 };
    enum class ReadWrite { Default, Linear, sRGB };
    int width = 0;
    int height = 0;
    int depth = 16;  ///< depth buffer bits
    Format format = Format::ARGB32;
    ReadWrite readWrite = ReadWrite::Default;
    int antiAliasing = 1;  ///< samples per pixel
};

}  // namespace pw
