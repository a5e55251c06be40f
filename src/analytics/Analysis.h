#pragma once
// Starts the outside SDKs that are not ad networks through its list of start-up modules (today one,
// FBWrapper), then marks analysis as started in the registry (Game::IsAnalysisInited).
#include <memory>
#include <vector>

#include "analytics/IAnalysis.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace pw {

class Analysis : public BehaviourOf<Analysis> {
public:
    Analysis() = default;
    Analysis(const Analysis& o) : BehaviourOf<Analysis>(o) {}

    /// The live component; a second one destroys its own object at creation.
    static constexpr InstanceSlot<Analysis> Instance{};
    /// The start-up modules, run in order; empty until Init.
    std::vector<std::unique_ptr<IAnalysis>> list;

    /// A second copy removes itself; the first survives scene changes, becomes Instance and runs Init.
    void Awake() override;
    void OnDestroy() override;
    /// Appends an FBWrapper, runs every module's Init in order, then sets Game::IsAnalysisInited.
    void Init();
};

}  // namespace pw
