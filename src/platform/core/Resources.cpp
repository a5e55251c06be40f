#include "platform/core/Resources.h"

#include "platform/core/CallerCheck.h"
#include "platform/core/Engine.h"

namespace pw {

namespace {
// The folder chosen for an engine.
struct ChosenRoot {
    std::string root = PACKWISE_ASSET_DIR;
};
}  // namespace

const std::string& Resources::Root() {
    static const ChosenRoot shipped;
    return Engine::Exists() ? Engine::Get().Own<ChosenRoot>().root : shipped.root;
}
void Resources::SetRoot(std::string root) {
    if (CallerCheck(Engine::Exists(), "Resources::SetRoot with no engine current"))
        Engine::Get().Own<ChosenRoot>().root = std::move(root);
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(const std::string& path) {
    // A path that climbs out of the assets folder is not a packaged resource.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return nullptr;
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const bool heard = Engine::Exists() && Engine::Get().audio();
    auto clip = AudioClip::LoadWav(Root() + "/" + path + ".wav", name, AudioClip{}.sampleRate, heard);
    return clip ? std::move(*clip) : nullptr;
}

}  // namespace pw
