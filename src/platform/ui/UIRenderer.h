#pragma once
// Draws the UI draw list with the renderer's UI pass: images become quads (file sprites as loaded
// textures, procedural shapes as rounded quads or generated masks), labels become text. Needs the
// renderer's GL context; textures are made on first use and kept.
#include <map>
#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

namespace pw {

class Renderer;
class Texture;
class UIDrawList;

class UIRenderer {
public:
    /// `spriteDir` holds the file sprites (<name>.png).
    explicit UIRenderer(Renderer& renderer,
                        std::string spriteDir = std::string(PACKWISE_ASSET_DIR) + "/sprites");
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    /// Draws `list` into the open UI pass (after Renderer::BeginUI, before EndFrame).
    void Draw(const UIDrawList& list);
    /// Builds the list from every canvas and draws it (opens the UI pass itself). Returns how many
    /// items it drew (0: no UI shows this frame).
    size_t DrawCanvases();

private:
    const Texture* FileTexture(const std::string& name);
    /// The shape's mask as an image of the renderer's atlas, made at its first use.
    int ShapeImage(UIShape shape);

    Renderer& m_renderer;
    std::string m_spriteDir;
    std::map<std::string, std::unique_ptr<Texture>> m_files;  // null entry: failed once, not retried
    std::map<UIShape, int> m_shapes;
    std::unique_ptr<UIDrawList> m_list;  // kept, so that each frame's build reuses its storage
};

}  // namespace pw
