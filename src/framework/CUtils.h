#pragma once
// Helpers of the screens and effects: opacity of images and sprites, canvas-group fades, cyclic steps
// through a linked list, whole-tree object lists, and the tablet test.
#include <iterator>
#include <list>
#include <vector>

#include "platform/core/Object.h"
#include "platform/motion/Routine.h"

namespace pw {

class CanvasGroup;
class GameObject;
class Image;
class SpriteRenderer;

class CUtils {
public:
    /// Sets the alpha of the image's colour; red, green and blue unchanged.
    static void SetOpacity(Image& image, float opacity);
    /// Sets the alpha of the sprite renderer's colour.
    static void SetOpacity(SpriteRenderer& spriteRenderer, float opacity);
    /// Sets that alpha on the object's own sprite renderer and on those of its direct children. A null
    /// object is ignored.
    static void SetSpriteOpacityWithChildren(GameObject* go, float opacity);

    /// Routine: from the group's current alpha towards `alpha`, linearly over `duration` seconds of game
    /// time, stepped at the end of every frame; ends with the alpha exactly `alpha`. Ends early when
    /// the group is destroyed. Start it on a behaviour: `StartCoroutine(CUtils::FadeIn(group, 1, 0.3f))`.
    static Routine FadeIn(Ref<CanvasGroup> group, float alpha, float duration) {
        return Fade(group, alpha, duration);
    }
    /// The same routine as FadeIn (the name tells the reader the direction).
    static Routine FadeOut(Ref<CanvasGroup> group, float alpha, float duration) {
        return Fade(group, alpha, duration);
    }

    /// The node after `curr` in `list`, the first one after the last. `list.end()` for an empty list.
    template <class T, class It>
    static It Next(std::list<T>& list, It curr) {
        if (list.empty()) return list.end();
        It next = std::next(curr);
        return next == list.end() ? list.begin() : next;
    }
    /// The node before `curr` in `list`, the last one before the first. `list.end()` for an empty list.
    template <class T, class It>
    static It Previous(std::list<T>& list, It curr) {
        if (list.empty()) return list.end();
        return curr == list.begin() ? std::prev(list.end()) : std::prev(curr);
    }

    /// The objects of `root` and all its descendants, in the stack order of
    /// TransformExtension::GetAllChildren.
    static std::vector<GameObject*> GetAllObjects(GameObject& root);

    /// True when the device model text, lower-cased and trimmed of surrounding blanks, starts with "ipad".
    static bool IsIpad();

private:
    static Routine Fade(Ref<CanvasGroup> group, float alpha, float duration);
};

}  // namespace pw
