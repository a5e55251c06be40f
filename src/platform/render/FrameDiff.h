#pragma once
// What of a frame differs from the last one drawn, with no GL: the 3-D target and the window both
// keep their last picture, so a frame draws again only where its lists differ from the last frame's.
//
// The scene side compares this frame's 3-D lists and view with the last 3-D pass drawn into a
// target (its `generation` says whether the target still holds that picture) and gives the part of
// the target to draw again: nothing when it is the same picture, all of it when the view or the
// target changed. The window side adds the part of the window the 3-D view's change lands on to the
// UI quads that differ, as a few rectangles. A frame's lists are kept as the last by swapping them,
// so steady frames copy and free no storage.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdint>

#include "platform/render/FrameLists.h"
#include "platform/render/PixelRect.h"
#include "platform/render/PixelRegion.h"
#include "platform/render/Renderer.h"

namespace pw {

class FrameDiff {
public:
    /// Where `d` lands in a target of `size` pixels under `clip` (projection * view): the twelve
    /// edges of its mesh's bounds, the parts in front of the near plane, a pixel to spare.
    static PixelRect DrawRect(const MeshDraw& d, const glm::mat4& clip, glm::ivec2 size);

    /// The part of a target of `size` pixels (of `generation`) this frame's `lists` seen through
    /// `view` must draw again. All of it when no last scene is kept, the target was rebuilt since, or
    /// the view changed.
    PixelRect SceneChanges(const SceneLists& lists, const SceneView& view, glm::ivec2 size,
                           uint64_t generation) const;
    /// Keeps `lists` as the last scene (swapped: `lists` gets the old storage back, to be cleared);
    /// `valid` false keeps nothing to compare with.
    void KeepScene(SceneLists& lists, const SceneView& view, uint64_t generation, bool valid);
    void ForgetScene() { m_scene.valid = false; }

    /// The part of a window of `drawable` pixels this frame must draw again: where the 3-D view
    /// changed (`sceneDirty` of a target of `sceneSize`) and where the UI `ui` on a canvas of
    /// `canvas` units differs from the last frame's. All of it when no last window is kept or the
    /// drawable or canvas changed.
    PixelRegion WindowChanges(const UiList& ui, glm::ivec2 drawable, glm::vec2 canvas,
                              const PixelRect& sceneDirty, glm::ivec2 sceneSize) const;
    /// Keeps `ui` as the last window's (swapped, as KeepScene).
    void KeepWindow(UiList& ui, glm::ivec2 drawable, glm::vec2 canvas, bool valid);
    void ForgetWindow() { m_window.valid = false; }

private:
    struct LastScene {
        SceneLists lists;
        SceneView view;
        uint64_t generation = 0;
        bool valid = false;
    } m_scene;
    struct LastWindow {
        UiList ui;
        glm::ivec2 drawable{0};
        glm::vec2 canvas{0};
        bool valid = false;
    } m_window;
};

}  // namespace pw
