#pragma once
// A 2-D GL texture owned by this object. Rows are stored top row first, so uv (0, 0) is the image's
// top-left corner, as UI code expects. Needs a current GL context.
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace pw {

class Texture {
public:
    enum class Format {
        Rgba8,  ///< straight (not premultiplied) alpha
        Alpha8  ///< one channel read as white with that alpha: glyph atlases, masks
    };

    /// Uploads `pixels` (width * height texels of the format, top row first; null leaves it blank).
    static std::unique_ptr<Texture> Create(glm::ivec2 size, Format format, const uint8_t* pixels,
                                           bool smooth = true);
    /// Loads a PNG/JPEG file as Rgba8; null with a log line naming the file when it cannot be read.
    static std::unique_ptr<Texture> Load(const std::string& path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Replaces the whole image (same size and format as created).
    void Update(const uint8_t* pixels);
    glm::ivec2 Size() const { return m_size; }
    Format GetFormat() const { return m_format; }
    /// The GL name, for the renderer.
    unsigned Id() const { return m_id; }

private:
    Texture() = default;
    unsigned m_id = 0;
    glm::ivec2 m_size{0};
    Format m_format = Format::Rgba8;
};

}  // namespace pw
