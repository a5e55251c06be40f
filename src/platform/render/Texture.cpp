#include "platform/render/Texture.h"

#include <stb_image.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"

namespace pw {

namespace {

// Where there are no swizzles (WebGL) a one-channel texture is kept as RGBA, white with that alpha.
constexpr bool kAlphaAsRgba = !gl::kHasSwizzle;

// The texels as GL takes them: one-channel ones widened to RGBA where needed, in a buffer kept for
// the next upload (a glyph atlas is updated while playing).
const uint8_t* Texels(Texture::Format format, glm::ivec2 size, const uint8_t* pixels) {
    if (!kAlphaAsRgba || format != Texture::Format::Alpha8 || !pixels) return pixels;
    // Process-wide scratch: it keeps only its size between uploads, all made on GL's one thread.
    static std::vector<uint8_t> wide;
    const size_t n = size_t(size.x) * size_t(size.y);
    wide.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
        wide[i * 4 + 0] = wide[i * 4 + 1] = wide[i * 4 + 2] = 255;
        wide[i * 4 + 3] = pixels[i];
    }
    return wide.data();
}

bool StoredAsRgba(Texture::Format format) { return format == Texture::Format::Rgba8 || kAlphaAsRgba; }

void Upload(Texture::Format format, glm::ivec2 size, const uint8_t* pixels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const uint8_t* texels = Texels(format, size, pixels);
    if (StoredAsRgba(format))
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, texels);
}

}  // namespace

std::unique_ptr<Texture> Texture::Create(glm::ivec2 size, Format format, const uint8_t* pixels, bool smooth) {
    std::unique_ptr<Texture> t(new Texture());
    t->m_size = size;
    t->m_format = format;
    glGenTextures(1, &t->m_id);
    glBindTexture(GL_TEXTURE_2D, t->m_id);
    Upload(format, size, pixels);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#ifdef GL_TEXTURE_SWIZZLE_RGBA
    if (format == Format::Alpha8 && gl::kHasSwizzle) {
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
#endif
    return t;
}

std::unique_ptr<Texture> Texture::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image return four channels whatever the file holds, which is the
    // layout Rgba8 needs.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log().error("render: cannot load image '{}': {}", path, stbi_failure_reason());
        return nullptr;
    }
    auto t = Create({w, h}, Format::Rgba8, pixels);
    stbi_image_free(pixels);
    return t;
}

Texture::~Texture() {
    if (m_id) glDeleteTextures(1, &m_id);
}

void Texture::Update(const uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, m_id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum fmt = StoredAsRgba(m_format) ? GL_RGBA : GL_RED;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_size.x, m_size.y, fmt, GL_UNSIGNED_BYTE,
                    Texels(m_format, m_size, pixels));
}

}  // namespace pw
