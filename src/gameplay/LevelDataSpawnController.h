#pragma once
#include "platform/core/Behaviour.h"

namespace pw {

class LevelData;

/// Base of components that build a level from its record.
class LevelDataSpawnController : public Behaviour {
public:
    virtual void Spawn(const LevelData& data) = 0;
    virtual void Desapwn() = 0;
};

}  // namespace pw
