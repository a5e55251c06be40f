/*
 * Matches the camera's rotation rather than aiming at its position, and retries the main camera
 * lookup each update until one is found.
 */
#include "gameplay/AlignToView.h"

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"

namespace pw {

void AlignToView::RemapRefs(const CloneMap& map) { map.Remap(AlignToCamera); }

void AlignToView::Update() {
    if (!AlignToCamera) AlignToCamera = Camera::main();
    if (Camera* cam = AlignToCamera.get()) transform().SetRotation(cam->transform().rotation());
}

}  // namespace pw
