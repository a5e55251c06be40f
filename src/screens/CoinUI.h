#pragma once
// The coin counter of the result screens. Until the coin reward is built it has no behaviour; the
// registry only keeps its template.
#include "platform/Behaviour.h"

namespace pw {

class CoinUI final : public BehaviourOf<CoinUI> {};

}  // namespace pw
