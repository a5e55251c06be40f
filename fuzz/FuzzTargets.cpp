#include "FuzzTargets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/AssetLoader.h"
#include "app/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "platform/store/JsonReader.h"

namespace pw::fuzz {

namespace {

// Aborts with a message: the sanitizer build reports it with the input that caused it.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

// One engine with the shipped templates for the whole run; the loader is all or nothing, so a
// refused list leaves it as it was.
Engine& LoadedEngine() {
    static std::unique_ptr<Engine> engine = [] {
        auto e = std::make_unique<Engine>();
        auto t = AssetLoader().LoadTemplates();
        Check(bool(t), "the shipped templates do not load");
        return e;
    }();
    return *engine;
}

class StageHost : public ConsoleHost {
public:
    Result<Vector2> Point(const std::string& target) override {
        return Result<Vector2>::Fail("unknown target '" + target + "'");
    }
    Status Click(const std::string& name) override {
        return Status::Fail("no visible button named '" + name + "'");
    }
    void Play(int) override {}
    bool Ready() override { return true; }
    nlohmann::ordered_json State() override { return nlohmann::ordered_json::object(); }
    nlohmann::ordered_json Events() override { return nlohmann::ordered_json::array(); }
    Status Screenshot(const std::string&) override { return Status::Fail("no window"); }
    void Frame() override { Engine::Get().Step(); }
};

}  // namespace

void Json(std::string_view input) {
    const Result<nlohmann::ordered_json> j = TryParseJson(input, "fuzz");
    if (!j) {
        Check(j.error.rfind("fuzz: not valid JSON: ", 0) == 0, "a refusal does not say what it refuses");
        return;
    }
    const std::string text = j->dump();  // throws on invalid UTF-8, which the reader must refuse
    const Result<nlohmann::ordered_json> again = TryParseJson(text, "fuzz");
    Check(bool(again), "a document does not read back");
    Check(*again == *j, "a document reads back changed");
}

void Levels(std::string_view input) {
    Engine& e = LoadedEngine();
    LogCapture quiet;
    auto r = AssetLoader::ParseLevels(std::string(input), "fuzz.json", e.templates());
    Check(r.value.has_value() != !r.error.empty(), "a list neither loads nor says why");
    e.FlushDestroyed();
}

void ConsoleLines(std::string_view input) {
    Engine engine;
    StageHost host;
    Console console(host);
    LogCapture quiet;
    size_t start = 0;
    // At most 64 lines and about a minute of game frames per input, so one input stays quick.
    for (int n = 0; start <= input.size() && n < 64 && !console.quitRequested() &&
                    Engine::Get().time().frameCount < 4000;
         ++n) {
        const size_t end = std::min(input.find('\n', start), input.size());
        const std::string line(input.substr(start, end - start));
        const std::string answer = console.Execute(line);
        if (!answer.empty()) {
            const Result<nlohmann::ordered_json> j = TryParseJson(answer, "answer");
            Check(bool(j), "an answer is not one JSON line");
            Check(j->is_object() && j->contains("ok"), "an answer has no \"ok\"");
        }
        start = end + 1;
    }
}

void RemoteDocument(std::string_view input) {
    const Result<std::map<std::string, std::string>> values = ParseRemoteDocument(std::string(input));
    if (!values) Check(!values.error.empty(), "a refusal says nothing");
}

}  // namespace pw::fuzz

// libFuzzer's entry: each fuzz_<target> executable is built with -fsanitize=fuzzer and
// PACKWISE_LIBFUZZER_TARGET naming its function (CMakeLists.txt, the libfuzzer preset).
#ifdef PACKWISE_LIBFUZZER_TARGET
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pw::fuzz::PACKWISE_LIBFUZZER_TARGET(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
#endif
