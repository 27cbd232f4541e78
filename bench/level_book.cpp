// bench/level_book.cpp: loading the level book from its JSON text, and from
// its file as the game loads it at start.
// Goal: a book of 10,000 levels loads in under 25 ms, with or without
// escaped keys, and from its file.
#include "engine/core/runtime.h"
#include "engine/storage/assets.h"
#include "levels/level_book_json.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// 10,000 levels made of the game's own levels, renumbered: real shapes and
// solution lengths, about 40 pieces a level.
std::string BigBookText() {
    std::ifstream in(std::string(OBVERSE_SOURCE_DIR) + "/assets/Levels.json");
    std::stringstream text;
    text << in.rdbuf();
    auto game = LevelBookJson::Parse(text.str()).StoredLevels();
    std::vector<Level> levels;
    for (int i = 0; i < 10000; ++i) {
        Level level = game[i % game.size()];
        level.SetLevelNo(i + 1);
        levels.push_back(level);
    }
    return LevelBookJson::Serialize(Levels(std::move(levels)));
}

const std::string& Text() {
    static const std::string text = BigBookText();
    return text;
}

void BM_ParseBook10000(benchmark::State& state) {
    for (auto _ : state) {
        Levels book = LevelBookJson::Parse(Text());
        benchmark::DoNotOptimize(book);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(BM_ParseBook10000)->Unit(benchmark::kMillisecond);

// The same book as a hand edit might leave it: the list's key and every
// record's number key written with escapes. It must load as fast.
void BM_ParseBook10000EscapedKeys(benchmark::State& state) {
    const std::string& plain = Text();
    std::string text;
    std::size_t from = 0;
    for (std::size_t at; (at = plain.find("\"_level", from)) != std::string::npos; from = at + 2) {
        text.append(plain, from, at + 1 - from);
        text += "\\u005f";
    }
    text.append(plain, from);
    if (LevelBookJson::Parse(text).StoredLevels() != LevelBookJson::Parse(plain).StoredLevels())
        state.SkipWithError("the escaped book reads differently");
    for (auto _ : state) {
        Levels book = LevelBookJson::Parse(text);
        benchmark::DoNotOptimize(book);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseBook10000EscapedKeys)->Unit(benchmark::kMillisecond);

// What the player waits for at start: the book's file read and parsed by the
// data assets (the same call as the game's), the last run's book freed first.
void BM_LoadBook10000FromItsFile(benchmark::State& state) {
    engine::Runtime rt;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("obverse-bench-book-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / LevelBookJson::FILE_NAME, std::ios::binary) << Text();
    for (auto _ : state) {
        engine::Assets::Reset();
        engine::Assets::SetFolder(folder);
        benchmark::DoNotOptimize(
            engine::Assets::Load<Levels>(std::string(Levels::DEFAULT_NAME)).Count());
    }
    engine::Assets::Reset();
    std::filesystem::remove_all(folder);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(BM_LoadBook10000FromItsFile)->Unit(benchmark::kMillisecond);

void BM_SerializeBook10000(benchmark::State& state) {
    Levels book = LevelBookJson::Parse(Text());
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelBookJson::Serialize(book));
}
BENCHMARK(BM_SerializeBook10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
