// bench/level_progress.cpp: finding the level to resume on a book of 10,000
// levels with half of them completed (one lock read per level).
// Goal: TargetLevel under 5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "levels/resource_manager.h"

namespace {

void BM_TargetLevel10000(benchmark::State& state) {
    engine::Runtime rt;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {}); // the missing book's line
    engine::Preferences::ResetForTests();
    engine::Assets::Reset();
    engine::Assets::SetFolder(std::filesystem::temp_directory_path());
    Levels& book = engine::Assets::Load<Levels>("obverse-bench-missing-book");
    std::vector<Level> levels;
    for (int i = 1; i <= 10000; ++i)
        levels.emplace_back(i, std::vector<PieceData>{{{0, 0}, false}, {{1, 0}, true}},
                            std::vector<engine::Vector2Int>{{1, 0}});
    book = Levels(std::move(levels));
    for (int i = 2; i <= 5000; ++i)
        engine::Preferences::SetInt("Lock_" + std::to_string(i), 0);
    // ResourceManager reads the book by its own name.
    engine::Assets::Load<Levels>("Levels") = book;
    for (auto _ : state)
        benchmark::DoNotOptimize(ResourceManager::TargetLevel());
    engine::Preferences::ResetForTests();
    engine::Assets::Reset();
}
BENCHMARK(BM_TargetLevel10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
