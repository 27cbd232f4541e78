// What the preference store costs the frame: a save of a full game's progress
// (the frame that completes a level pays it), loading it at start-up, and the
// writes that change nothing (cheap, and no save follows).
#include "engine/storage/preferences.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <string>

namespace {

namespace fs = std::filesystem;

// 300 levels with a lock and a star entry each, and the global counters.
void FillProgress() {
    for (int level = 1; level <= 300; ++level) {
        engine::Preferences::SetInt(fmt::format("Lock_{}", level), 0);
        engine::Preferences::SetInt(fmt::format("Star_{}", level), level % 4);
    }
    for (const char* key : {"Stars", "Coins", "BEST_SCORE", "TOTAL_GAME_COUNT", "TutorialShowed",
                            "Rating_NEXT_MIN_COUNT", "Rated", "IsSoundEnable"})
        engine::Preferences::SetInt(key, 1);
}

fs::path ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "obverse-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// The store opened on a scratch folder and filled with a full game's
// progress; closed, and the folder gone, when the benchmark ends.
class FullProgressStore {
public:
    FullProgressStore() : _folder(ScratchFolder()) {
        engine::Preferences::ResetForTests();
        engine::Preferences::Open(_folder);
        FillProgress();
    }
    ~FullProgressStore() {
        engine::Preferences::ResetForTests();
        fs::remove_all(_folder);
    }
    FullProgressStore(const FullProgressStore&) = delete;
    FullProgressStore& operator=(const FullProgressStore&) = delete;

    const fs::path& folder() const { return _folder; }

private:
    fs::path _folder;
};

void BM_SaveFullProgress(benchmark::State& state) {
    FullProgressStore store;
    int round = 0;
    for (auto _ : state) {
        engine::Preferences::SetInt("Stars", ++round);
        engine::Preferences::FlushIfDirty();
    }
}
BENCHMARK(BM_SaveFullProgress)->Unit(benchmark::kMicrosecond);

void BM_OpenFullProgress(benchmark::State& state) {
    FullProgressStore store;
    engine::Preferences::FlushIfDirty();
    for (auto _ : state) {
        engine::Preferences::ResetForTests();
        engine::Preferences::Open(store.folder());
        benchmark::DoNotOptimize(engine::Preferences::GetInt("Stars"));
    }
}
BENCHMARK(BM_OpenFullProgress)->Unit(benchmark::kMicrosecond);

void BM_UnchangedWriteAndFlush(benchmark::State& state) {
    FullProgressStore store;
    engine::Preferences::FlushIfDirty();
    for (auto _ : state) {
        engine::Preferences::SetInt("Star_150", 150 % 4);
        engine::Preferences::FlushIfDirty();
    }
    if (engine::Preferences::SaveCount() != 1) state.SkipWithError("an unchanged write saved");
}
BENCHMARK(BM_UnchangedWriteAndFlush);

} // namespace

BENCHMARK_MAIN();
