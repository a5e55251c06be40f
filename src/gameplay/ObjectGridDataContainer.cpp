#include "gameplay/ObjectGridDataContainer.h"

#include <algorithm>
#include <cmath>

#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/motion/Sequence.h"
#include "platform/motion/Tween.h"

namespace pw {

void ObjectGridDataContainer::OnSpawn() {
    const GameConfig& cfg = GamePlay::Config();
    Transform& t = transform();
    const Vector3 s = t.localScale();
    Sequence::Create()
        .Append(Tween::Scale(t, s * cfg.ObjectSpawnScale, cfg.ObjectSpawnDura1).SetEase(Ease::Linear))
        .Append(Tween::Scale(t, s, cfg.ObjectSpawnDura2).SetEase(Ease::Linear))
        .SetLink(&gameObject());
    // The look of landing: the good's parts drop into place from a little above while the good
    // itself (its cells, its touch volume) is in its cell from the start.
    const float lift = kDropHeight / std::max(std::abs(s.y), 1e-4f);
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& part = *t.GetChild(i);
        const Vector3 rest = part.localPosition();
        part.SetLocalPosition(rest + Vector3(0, lift, 0));
        Tween::LocalMove(part, rest, kDropSeconds).SetEase(Ease::InQuad).SetLink(&gameObject());
    }
}

void ObjectGridDataContainer::RemapRefs(const CloneMap& m) {
    m.Remap(BasketController);
    m.Remap(BoxGrid);
}

}  // namespace pw
