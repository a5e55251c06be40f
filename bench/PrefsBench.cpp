// Cost of one preference write through to disk (one committed WAL transaction).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/store/SqlitePrefStore.h"

namespace {

void BM_SqlitePrefStoreSetInt(benchmark::State& state) {
    // mkdtemp needs the six trailing X characters and overwrites them in place, so afterwards dir
    // names the folder it created.
    std::string dir = (std::filesystem::temp_directory_path() / "packwise-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    {
        auto store = pw::SqlitePrefStore::Open(std::filesystem::path(dir) / "prefs.db");
        // After a skip the loop below runs no iterations, and control still reaches the folder's
        // removal.
        if (!store->IsPersistent()) state.SkipWithError("the store fell back to memory");
        int i = 0;
        // The value rises each time, so no write repeats the previous one.
        for (auto _ : state) store->SetInt("Coins", ++i);
    }
    // Runs after the block above has ended the store handle's lifetime.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqlitePrefStoreSetInt);

}  // namespace
