#include "gameplay/ObjectGridDataContainer.h"

#include "gameplay/BaseBoxGrid.h"
#include "gameplay/BasketController.h"
#include "gameplay/GamePlay.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"

namespace pw {

void ObjectGridDataContainer::OnSpawn() {
    const GameConfig& cfg = GamePlay::Config();
    Transform& t = transform();
    const Vector3 s = t.localScale();
    Sequence::Create()
        .Append(Tween::Scale(t, s * cfg.ObjectSpawnScale, cfg.ObjectSpawnDura1).SetEase(Ease::Linear))
        .Append(Tween::Scale(t, s, cfg.ObjectSpawnDura2).SetEase(Ease::Linear))
        .SetLink(&gameObject());
}

void ObjectGridDataContainer::RemapRefs(const CloneMap& m) {
    m.Remap(BasketController);
    m.Remap(BoxGrid);
}

}  // namespace pw
