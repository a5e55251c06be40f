/*
 * Loads sounds from the current engine's assets folder, taking them from a background decode where
 * one covers the path. The chosen root and the prefetched clips are both owned by the engine, so
 * engines side by side share neither. PrefetchAudioClips fills the future that LoadAudioClip later
 * reads; any clip not found there is read from disk.
 */
#include "platform/core/Resources.h"

#include <filesystem>
#include <future>
#include <map>

#include "platform/core/CallerCheck.h"
#include "platform/core/Engine.h"
#include "platform/system/Threads.h"

namespace pw {

namespace {
// The folder chosen for an engine.
struct ChosenRoot {
    std::string root = PACKWISE_ASSET_DIR;
};

// The clips of one folder, decoded on a worker for an engine (by file name without ".wav").
struct PrefetchedClips {
    using Clips = std::map<std::string, std::shared_ptr<const AudioClip>>;
    std::string folder;
    std::shared_future<Clips> clips;
};

PrefetchedClips::Clips DecodeFolder(const std::filesystem::path& dir, int sampleRate) {
    PrefetchedClips::Clips out;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives the end iterator, so the result is an empty
    // map.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".wav") continue;
        const std::string name = entry.path().stem().string();
        // A file that does not decode is left out, so LoadAudioClip tries it again from disk.
        if (auto clip = AudioClip::LoadWav(entry.path().string(), name, sampleRate)) out.emplace(name, *clip);
    }
    return out;
}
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
    if (heard) {
        const PrefetchedClips& ahead = Engine::Get().Own<PrefetchedClips>();
        // Clips are keyed by file name alone, so the folder part must match exactly: with folder
        // "AudioClip", "AudioClip/PopUp" has its last slash at 9, the folder's length, while
        // "AudioClip/UI/PopUp" has it at 12 and goes to disk.
        if (ahead.clips.valid() && slash != std::string::npos && path.compare(0, slash, ahead.folder) == 0 &&
            slash == ahead.folder.size()) {
            const auto& clips = ahead.clips.get();
            if (auto it = clips.find(name); it != clips.end()) return it->second;
        }
    }
    auto clip = AudioClip::LoadWav(Root() + "/" + path + ".wav", name, AudioClip{}.sampleRate, heard);
    return clip ? std::move(*clip) : nullptr;
}

void Resources::PrefetchAudioClips(const std::string& folder) {
    if (!CallerCheck(Engine::Exists() && Engine::Get().audio(),
                     "Resources::PrefetchAudioClips with no engine or no audio output"))
        return;
    PrefetchedClips& ahead = Engine::Get().Own<PrefetchedClips>();
    // The future stays valid once set, so a later call is ignored even for a different folder.
    if (ahead.clips.valid()) return;
    ahead.folder = folder;
    // Root() is read here because the worker thread need not have this engine current.
    ahead.clips = std::async(AsyncLaunch(), DecodeFolder, std::filesystem::path(Root()) / folder,
                             AudioClip{}.sampleRate)
                      .share();
}

}  // namespace pw
