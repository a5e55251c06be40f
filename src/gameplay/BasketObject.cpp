#include "gameplay/BasketObject.h"

#if __has_include("platform/Rigidbody.h")
#include "platform/Rigidbody.h"
#define PW_HAS_RIGIDBODY 1
#endif

namespace pw {

void BasketObject::RemapRefs(const CloneMap& m) {
#ifdef PW_HAS_RIGIDBODY
    m.Remap(rigidbody);
#else
    (void)m;  // TODO(grid): remap the body once platform/Rigidbody.h lands
#endif
}

}  // namespace pw
