// The level select of a long book: opening the panel on a book of 10,000
// levels, from the press to the first frame drawn with it (the panel shown,
// the frame played, the draw list built): goal under 100 ms, the first
// opening (its buttons made) as well as any later one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/compose/draw_list_builder.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/platform/services.h"
#include "engine/render/draw_list.h"
#include "engine/storage/preferences.h"
#include "scenes/scenes.h"
#include "screens/levels_panel.h"

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.f / 60.f;
constexpr int kLevels = 10000;

fs::path ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "obverse-bench-levels-XXXXXX").string();
    // mkdtemp writes the final name over the six X's in place, so the pattern has to be a mutable
    // string; it returns null when no folder could be made.
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// The shipped book's levels over and over, numbered 1 to kLevels.
fs::path LongBook(const fs::path& folder) {
    const fs::path shipped = fs::path(OBVERSE_SOURCE_DIR) / "assets";
    const fs::path assets = folder / "assets";
    fs::create_directories(assets);
    fs::copy_file(shipped / "GameSettings.json", assets / "GameSettings.json");
    nlohmann::json book;
    std::ifstream(shipped / "Levels.json") >> book;
    const nlohmann::json shippedLevels = book["_levels"];
    nlohmann::json levels = nlohmann::json::array();
    for (int n = 1; n <= kLevels; ++n) {
        // Wraps round the shipped list: with 60 shipped levels, n = 60 takes index 59 and n = 61
        // takes index 0 again. The copy is then renumbered, so numbers stay unique though the
        // boards repeat.
        nlohmann::json level =
            shippedLevels[static_cast<std::size_t>(n - 1) % shippedLevels.size()];
        level["_level"] = n;
        levels.push_back(std::move(level));
    }
    book["_levels"] = std::move(levels);
    // The temporary stream closes at the end of this statement, so the book is complete on disk
    // before a game is pointed at the folder.
    std::ofstream(assets / "Levels.json") << book.dump();
    return assets;
}

struct Game {
    engine::Runtime rt;
    LevelsPanel* panel = nullptr;

    Game(const fs::path& folder, const fs::path& assets) {
        engine::Device::Reset();
        engine::StartServices(rt, engine::ServiceSetup()
                                      .Data(folder / "data")
                                      .Assets(assets)
                                      .Screen(1080, 1920)
                                      .OpenPreferences());
        // Has to come after the services, which open the preferences, and before the scene loads,
        // so that the scene starts with the value already set.
        engine::Preferences::SetInt("TutorialShowed", 1);
        rt.LoadSceneNow("Main");
        rt.RunFrame(kDt);
        panel = rt.FindObjectsOfType<LevelsPanel>(true).front();
    }
    // Runs before the members are destroyed, so the preferences are reset while the runtime still
    // exists.
    ~Game() { engine::Preferences::ResetForTests(); }

    void Open(engine::DrawListBuilder& builder, engine::DrawList& list) {
        panel->Show(false);
        rt.RunFrame(kDt);
        builder.Build(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
};

void BM_LevelSelectOpens(benchmark::State& state) {
    const bool first = state.range(0) == 1;
    const fs::path folder = ScratchFolder();
    const fs::path assets = LongBook(folder);
    engine::LogCapture quiet;
    engine::Log::SetDebugEnabled(false);
    scenes::RegisterAll();
    engine::DrawListBuilder builder;
    engine::DrawList list;
    {
        // The inner scope ends the game before its folder is removed below.
        auto game = std::make_unique<Game>(folder, assets);
        for (auto _ : state) {
            if (first) {
                state.PauseTiming();
                // The old game must go before the new one is made. Assignment alone would build
                // the second while the first still lived, and the first's destructor would then
                // reset the preferences the second had just opened.
                game.reset();
                game = std::make_unique<Game>(folder, assets);
                state.ResumeTiming();
            }
            game->Open(builder, list);
            state.PauseTiming();
            // Hidden off the clock, so that each timed pass starts from a closed panel.
            game->panel->Hide(false);
            state.ResumeTiming();
        }
        state.counters["tiles"] = static_cast<double>(game->panel->Tiles().size());
        state.counters["pages"] = game->panel->PageCount();
    }
    engine::Log::SetDebugEnabled(true);
    fs::remove_all(folder);
}
BENCHMARK(BM_LevelSelectOpens)
    ->ArgName("first")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
