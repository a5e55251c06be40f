// packwise_fuzz: a bounded mutation fuzzer over the targets of FuzzTargets.h, for CTest and for
// longer runs by hand. The regression fixtures run first (every file of the fixture folder, once),
// then --runs mutated inputs made from the seed files: bit flips, bytes and tokens that break JSON
// and level lists (deep nesting, numbers beyond range, duplicate keys, huge counts), cut, copied
// and spliced ranges. The run is repeatable: the same --seed makes the same inputs. A fault aborts
// (under the sanitizers, with a report); with PACKWISE_FUZZ_KEEP set, each input is written to
// crash-<target>.input before it runs, so the one that aborted is left there to join the fixtures.
//
//   packwise_fuzz TARGET [--runs N] [--seed S] [--fixtures DIR] SEED_FILE_OR_DIR...
//   TARGET: json | levels | console | remote
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxInput = 1 << 20;

struct Rng {
    uint64_t s;
    uint64_t Next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return n ? Next() % n : 0; }
};

const char* const kTokens[] = {
    "{",
    "}",
    "[",
    "]",
    "\"",
    ",",
    ":",
    "\\",
    "\\u0000",
    "\\ud800",
    "\\udc00\\ud800",
    "\xff",
    "\xc0\xaf",
    "1e999",
    "-1e999",
    "1e39",
    "1e-400",
    "2147483648",
    "-2147483649",
    "4294967297",
    "18446744073709551616",
    "9999999999999999999999",
    "0.5",
    "-0",
    "NaN",
    "true",
    "null",
    "\"sizeX\": 1000000000",
    "\"CorrespondingObjectLevelCount\": 1000000000",
    "\"XSize\": 16",
    "\"Prefab\": \"Box/3x3x3\"",
    "\"templates\": {\"goods\": {\"Good/Milk/Placed\": {}}}",
    "/Placed",
    "\"levels\": []",
    "\"a\": 1, \"a\": 2",
    "play 2147483648",
    "frames 999999999999",
    "wait 1e30",
    "wait 600000",
    "down 1 2 2147483648",
    "tap box:",
    "cell:0:99999999999:0",
    "\n",
    "\r\n",
    "\t",
    " ",
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), {});
    if (s.size() > kMaxInput) s.resize(kMaxInput);
    return s;
}

void Collect(const fs::path& p, std::vector<std::pair<std::string, std::string>>& out) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(p, ec))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) out.emplace_back(f.string(), ReadFile(f));
    } else if (fs::is_regular_file(p, ec)) {
        out.emplace_back(p.string(), ReadFile(p));
    }
}

std::string Mutate(std::string s, const std::vector<std::pair<std::string, std::string>>& seeds, Rng& rng) {
    const int n = 1 + static_cast<int>(rng.Below(4));
    for (int k = 0; k < n; ++k) {
        const size_t at = rng.Below(s.size() + 1);
        switch (rng.Below(7)) {
            case 0:  // flip a bit
                if (!s.empty()) s[rng.Below(s.size())] ^= static_cast<char>(1 << rng.Below(8));
                break;
            case 1:  // a token
                s.insert(at, kTokens[rng.Below(std::size(kTokens))]);
                break;
            case 2:  // cut a range
                if (!s.empty()) s.erase(rng.Below(s.size()), 1 + rng.Below(64));
                break;
            case 3: {  // copy a range elsewhere
                if (s.empty()) break;
                const size_t from = rng.Below(s.size());
                const std::string part = s.substr(from, 1 + rng.Below(256));
                s.insert(at, part);
                break;
            }
            case 4: {  // splice in a piece of another seed
                const std::string& other = seeds[rng.Below(seeds.size())].second;
                if (other.empty()) break;
                s.insert(at, other.substr(rng.Below(other.size()), 1 + rng.Below(512)));
                break;
            }
            case 5: {  // nest: wrap a range in brackets many times over
                const size_t depth = 1 + rng.Below(rng.Below(8) == 0 ? 5000 : 40);
                s.insert(at, std::string(depth, rng.Below(2) ? '[' : '{'));
                break;
            }
            case 6:  // truncate
                s.resize(at);
                break;
        }
        if (s.size() > kMaxInput) s.resize(kMaxInput);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::function<void(std::string_view)>> targets{
        {"json", pw::fuzz::Json},
        {"levels", pw::fuzz::Levels},
        {"console", pw::fuzz::ConsoleLines},
        {"remote", pw::fuzz::RemoteDocument},
    };
    if (argc < 2 || !targets.count(argv[1])) {
        std::fprintf(stderr,
                     "usage: packwise_fuzz json|levels|console|remote [--runs N] [--seed S] "
                     "[--fixtures DIR] SEED_FILE_OR_DIR...\n");
        return 2;
    }
    const std::string name = argv[1];
    const auto& target = targets.at(name);
    long runs = 1000;
    uint64_t seed = 1;
    std::vector<std::pair<std::string, std::string>> seeds, fixtures;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--fixtures" && i + 1 < argc) {
            Collect(argv[++i], fixtures);
        } else {
            Collect(a, seeds);
        }
    }
    for (const auto& [file, text] : fixtures) target(text);
    std::printf("fuzz %s: %zu regression fixtures passed\n", name.c_str(), fixtures.size());
    if (seeds.empty()) seeds.emplace_back("(empty)", "");
    for (const auto& f : fixtures) seeds.push_back(f);
    Rng rng{seed};
    const std::string crashFile = "crash-" + name + ".input";
    for (long i = 0; i < runs; ++i) {
        const std::string input = Mutate(seeds[rng.Below(seeds.size())].second, seeds, rng);
        // Kept before the run, so that an abort leaves the input that caused it.
        if (std::getenv("PACKWISE_FUZZ_KEEP")) std::ofstream(crashFile, std::ios::binary) << input;
        target(input);
    }
    std::printf("fuzz %s: %ld mutated inputs from %zu seeds (seed %llu), no fault\n", name.c_str(), runs,
                seeds.size(), static_cast<unsigned long long>(seed));
    return 0;
}
