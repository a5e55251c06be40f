#include "gameplay/WrongObject.h"

#include "platform/GameObject.h"

namespace pw {

void WrongObject::Show(float dura) {
    Dura = dura;
    gameObject().SetActive(true);
    CancelInvoke("Hide");
    Invoke("Hide", Dura, [this] { Hide(); });
}

void WrongObject::Hide() { gameObject().SetActive(false); }

}  // namespace pw
