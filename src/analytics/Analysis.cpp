#include "analytics/Analysis.h"

#include "analytics/FBWrapper.h"
#include "framework/SceneSingleton.h"
#include "profile/Game.h"

namespace pw {

void Analysis::Awake() {
    if (!ClaimInstance(Instance, this, InstancePolicy::FirstStaysAcrossScenes)) return;
    Init();
}

void Analysis::OnDestroy() { ReleaseInstance(Instance, this); }

void Analysis::Init() {
    list.push_back(std::make_unique<FBWrapper>());
    for (auto& module : list) module->Init();
    // Set whether or not the SDKs started: the game does not wait on them.
    Game::SetIsAnalysisInited(true);
}

}  // namespace pw
