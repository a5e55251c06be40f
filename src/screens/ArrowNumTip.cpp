#include "screens/ArrowNumTip.h"

#include <cstdlib>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"

namespace pw {

void ArrowNumTip::RemapRefs(const CloneMap& map) {
    map.Remap(Anim);
    map.Remap(AddText);
    map.Remap(SubText);
}

void ArrowNumTip::SetNum(int v) {
    const bool add = v > 0;
    // Widened first: the magnitude of the smallest int does not fit an int.
    const long long magnitude = std::llabs(static_cast<long long>(v));
    if (Text* t = (add ? AddText : SubText).get()) t->SetText((add ? "+" : "-") + std::to_string(magnitude));
    if (Animator* a = Anim.get()) a->Play(add ? "Add" : "Sub");
}

void ArrowNumTip::OnAnimEnd() { Destroy(&gameObject()); }

}  // namespace pw
