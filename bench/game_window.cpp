// The game in its desktop window, as a player meets it: the real scenes from
// "Start" on a fresh data folder, each run in a fresh process of this
// program (bench.sh runs it under Xvfb when the machine has it; without a
// display the window opens on SDL's offscreen driver).
//  - Start: from exec to the first frame on screen in which level 1 takes a
//    touch; goal under 120 ms.
//  - Memory: the resident memory 2 s after start while playing (a tile
//    touched every quarter of a second); goal under 30 MB.
//  - Settled: from exec to the first frame on screen identical to the
//    settled screen (the frame on screen 1.5 s after start), the tutorial's
//    glowing piece left out (it keeps moving); no goal of its own here.
//  - Idle: once nothing moves, the share of a core the game takes over two
//    seconds with no input (goal under 5%) and the frames it puts on
//    screen meanwhile; then a touch, and the frames until one is on screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/game_start.h"
#include "bench/spawn_self.h"
#include "board/board_tile.h"
#include "engine/core/log.h"
#include "engine/sdl/desktop_window.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kChildFlag = "--game-window-child";

double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::strtol(line.c_str() + n, nullptr, 10);
    return -1;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A press and a release over board tile `index`, as SDL would deliver a
// mouse click: the window takes them in its next frames.
void ClickTile(engine::DesktopWindow& window, std::size_t index) {
    Game::LevelManager* manager = Game::LevelManager::Instance();
    engine::Camera* camera = engine::Camera::main();
    if (!manager || !manager->GameBoard() || !camera) return;
    const auto tiles = manager->GameBoard()->BoardTiles();
    if (tiles.empty()) return;
    const engine::Vector3 at =
        camera->WorldToScreenPoint(tiles[index % tiles.size()]->transform().position());
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window.nativeWindow(), &w, &h);
    SDL_GetWindowSizeInPixels(window.nativeWindow(), &pw, &ph);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window.nativeWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(at.x * static_cast<float>(w) / static_cast<float>(pw));
    e.button.y = static_cast<int>((static_cast<float>(ph) - at.y) * static_cast<float>(h) /
                                  static_cast<float>(ph));
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

enum class Mode { Start, Memory, Idle, Settled };

// A frame on screen as a grid of block hashes: two frames look the same
// where their hashes agree.
constexpr int kBlock = 16;
struct FrameBlocks {
    double ms = 0.0; // since exec, when it was on screen
    int columns = 0, rows = 0;
    std::vector<std::uint64_t> hashes;
};

FrameBlocks HashBlocks(const std::vector<std::uint8_t>& rgba, int width, int height) {
    FrameBlocks f;
    f.columns = (width + kBlock - 1) / kBlock;
    f.rows = (height + kBlock - 1) / kBlock;
    f.hashes.assign(static_cast<std::size_t>(f.columns * f.rows), 1469598103934665603ull);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y * width * 4);
        for (int x = 0; x < width; ++x) {
            std::uint64_t& h =
                f.hashes[static_cast<std::size_t>((y / kBlock) * f.columns + x / kBlock)];
            std::uint32_t pixel;
            std::memcpy(&pixel, row + x * 4, 4);
            h = (h ^ pixel) * 1099511628211ull;
        }
    }
    return f;
}

// The screen's pixels as the frame just drawn left them, before it is shown.
bool ReadFrame(engine::DesktopWindow& window, std::vector<std::uint8_t>& rgba, int& w, int& h) {
    SDL_Renderer* renderer = SDL_GetRenderer(window.nativeWindow());
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
    rgba.resize(static_cast<std::size_t>(w * h * 4));
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

// The blocks the glowing piece of the tutorial moves over, in pixels of the
// drawn frame: a tile and a half around its centre.
std::vector<bool> HintMask(const FrameBlocks& f, int w, int h) {
    std::vector<bool> mask(f.hashes.size(), false);
    Game::LevelManager* manager = Game::LevelManager::Instance();
    engine::Camera* camera = engine::Camera::main();
    if (!manager || !manager->GameBoard() || !camera) return mask;
    for (BoardTile* tile : manager->GameBoard()->BoardTiles()) {
        if (!tile->Piece() || !tile->Piece()->Highlighting()) continue;
        const engine::Vector3 c = tile->transform().position();
        const float reach = 1.5f * tile->Size().x;
        const engine::Vector3 low = camera->WorldToScreenPoint({c.x - reach, c.y - reach, c.z});
        const engine::Vector3 high = camera->WorldToScreenPoint({c.x + reach, c.y + reach, c.z});
        const float sx = static_cast<float>(w) / static_cast<float>(engine::Screen::width());
        const float sy = static_cast<float>(h) / static_cast<float>(engine::Screen::height());
        const int x0 = static_cast<int>(low.x * sx) / kBlock;
        const int x1 = static_cast<int>(high.x * sx) / kBlock;
        const int y0 = static_cast<int>(static_cast<float>(h) - high.y * sy) / kBlock;
        const int y1 = static_cast<int>(static_cast<float>(h) - low.y * sy) / kBlock;
        for (int y = std::max(0, y0); y <= std::min(f.rows - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(f.columns - 1, x1); ++x)
                mask[static_cast<std::size_t>(y * f.columns + x)] = true;
    }
    return mask;
}

bool SameOutside(const FrameBlocks& a, const FrameBlocks& b, const std::vector<bool>& mask) {
    if (a.hashes.size() != b.hashes.size()) return false;
    for (std::size_t i = 0; i < a.hashes.size(); ++i)
        if (!mask[i] && a.hashes[i] != b.hashes[i]) return false;
    return true;
}

// Every frame shown in the first 1.5 s; the figures: the first one that looks
// like the last (the settled screen), and the first one shown at all.
int RunSettled(engine::Runtime& rt, engine::DesktopWindow& window, Clock::time_point begun) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    bool read = false;
    engine::FrameHook drawing = rt.SetDrawStep([&] {
        window.DrawFrame();
        read = ReadFrame(window, rgba, w, h);
    });
    rt.LoadSceneNow(scenes::kStartScene);
    std::vector<FrameBlocks> shown;
    while (MillisecondsSince(begun) < 1500.0) {
        const long long before = window.framesPresented();
        read = false;
        if (!window.RunFrame()) return 1;
        if (window.framesPresented() == before || !read) continue;
        FrameBlocks f = HashBlocks(rgba, w, h);
        f.ms = MillisecondsSince(begun);
        shown.push_back(std::move(f));
    }
    if (shown.empty()) return 1;
    const std::vector<bool> mask = HintMask(shown.back(), w, h);
    std::size_t first = 0;
    while (!SameOutside(shown[first], shown.back(), mask))
        ++first;
    std::printf("%f %zu %f\n", shown[first].ms, first + 1, shown.front().ms);
    return 0;
}

// The child: the game in its window; prints one line of figures.
int RunChild(Mode mode, Clock::time_point begun) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path folder = game_start::ScratchFolder("obverse-bench-window");
    engine::LogCapture quiet;
    scenes::RegisterAll();
    int status = 0;
    {
        engine::Runtime rt;
        engine::DesktopWindow window;
        if (!window.Open()) return 1;
        game_start::SetUp(rt, window, folder / "data");
        // Idle is measured on a screen that has settled: no tutorial hint
        // glowing over the board.
        if (mode == Mode::Idle) engine::Preferences::SetInt("TutorialShowed", 1);
        if (mode == Mode::Settled) {
            status = RunSettled(rt, window, begun);
            std::fflush(stdout);
            window.Close();
            fs::remove_all(folder);
            return status;
        }
        rt.LoadSceneNow(scenes::kStartScene);
        // Up to the first frame on screen in which level 1 takes a touch.
        bool playable = false;
        int frames = 0;
        for (; frames < 600 && !playable && window.RunFrame(); ++frames)
            playable = game_start::Playable(rt) && window.framesPresented() > 0;
        if (!playable) return 1;
        const double playableMs = MillisecondsSince(begun);
        if (mode == Mode::Start) {
            std::printf("%f %d\n", playableMs, frames);
        } else if (mode == Mode::Memory) {
            std::size_t touch = 0;
            auto next = Clock::now();
            while (MillisecondsSince(begun) < 2000.0 && window.RunFrame())
                if (Clock::now() >= next) {
                    ClickTile(window, touch++ * 7);
                    next += std::chrono::milliseconds(250);
                }
            std::printf("%ld %ld\n", StatusKilobytes("VmRSS:"), StatusKilobytes("VmHWM:"));
        } else {
            const auto settle = Clock::now() + std::chrono::seconds(1);
            while (Clock::now() < settle && window.RunFrame()) {
            }
            const double cpu = CpuSeconds();
            const long long shown = window.framesPresented();
            const auto start = Clock::now();
            while (MillisecondsSince(start) < 2000.0 && window.RunFrame()) {
            }
            const double seconds = MillisecondsSince(start) / 1000.0;
            const double share = (CpuSeconds() - cpu) / seconds;
            const double rate = static_cast<double>(window.framesPresented() - shown) / seconds;
            // A touch: the frames it takes until a new one is on screen.
            ClickTile(window, 0);
            const long long before = window.framesPresented();
            int respond = 0;
            while (window.framesPresented() == before && respond < 60 && window.RunFrame())
                ++respond;
            std::printf("%f %f %d\n", share * 100.0, rate, respond);
        }
        std::fflush(stdout);
        window.Close();
    }
    fs::remove_all(folder);
    return status;
}

// Runs a child and reads its line; the wall time runs from just before the
// process is made to the moment the line arrives.
bool SpawnChild(Mode mode, std::vector<double>& figures, double& wallMs) {
    bench_child::Child child;
    const char* name = mode == Mode::Start    ? "start"
                       : mode == Mode::Memory ? "memory"
                       : mode == Mode::Idle   ? "idle"
                                              : "settled";
    if (!bench_child::SpawnSelf({kChildFlag, name}, child)) return false;
    std::string out;
    char buffer[256];
    for (ssize_t n; out.find('\n') == std::string::npos &&
                    (n = read(child.output, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    wallMs = MillisecondsSince(child.start);
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    figures.clear();
    const char* p = out.c_str();
    for (char* end = nullptr;; p = end) {
        const double v = std::strtod(p, &end);
        if (end == p) break;
        figures.push_back(v);
    }
    return !figures.empty();
}

void BM_GameWindowStartToPlayable(benchmark::State& state) {
    std::vector<double> figures;
    double wallMs = 0.0;
    for (auto _ : state) {
        if (!SpawnChild(Mode::Start, figures, wallMs) || figures.size() < 2) {
            state.SkipWithError("the game's window did not reach a playable level 1");
            return;
        }
        state.SetIterationTime(wallMs / 1000.0);
    }
    state.counters["in_process_ms"] = figures[0];
    state.counters["frames"] = figures[1];
}
BENCHMARK(BM_GameWindowStartToPlayable)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_GameWindowStartToSettledFrame(benchmark::State& state) {
    std::vector<double> figures;
    double wallMs = 0.0;
    std::vector<double> settled, first;
    for (auto _ : state) {
        if (!SpawnChild(Mode::Settled, figures, wallMs) || figures.size() < 3) {
            state.SkipWithError("the game's window showed no frame");
            return;
        }
        settled.push_back(figures[0]);
        first.push_back(figures[2]);
        state.SetIterationTime(figures[0] / 1000.0);
    }
    std::sort(settled.begin(), settled.end());
    std::sort(first.begin(), first.end());
    state.counters["settled_ms_median"] = settled[settled.size() / 2];
    state.counters["settled_ms_min"] = settled.front();
    state.counters["settled_ms_max"] = settled.back();
    state.counters["first_frame_ms_median"] = first[first.size() / 2];
    state.counters["frames_until_settled"] = figures[1];
}
BENCHMARK(BM_GameWindowStartToSettledFrame)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

void BM_GameWindowMemoryWhilePlaying(benchmark::State& state) {
    std::vector<double> figures;
    double wallMs = 0.0;
    for (auto _ : state) {
        if (!SpawnChild(Mode::Memory, figures, wallMs) || figures.size() < 2) {
            state.SkipWithError("the game's window did not reach a playable level 1");
            return;
        }
        state.SetIterationTime(wallMs / 1000.0);
    }
    state.counters["rss_MB"] = figures[0] / 1024.0;
    state.counters["peak_rss_MB"] = figures[1] / 1024.0;
}
BENCHMARK(BM_GameWindowMemoryWhilePlaying)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_GameWindowIdle(benchmark::State& state) {
    std::vector<double> figures;
    double wallMs = 0.0;
    for (auto _ : state) {
        if (!SpawnChild(Mode::Idle, figures, wallMs) || figures.size() < 3) {
            state.SkipWithError("the game's window did not reach a playable level 1");
            return;
        }
        state.SetIterationTime(wallMs / 1000.0);
    }
    state.counters["cpu_percent"] = figures[0];
    state.counters["frames_per_second"] = figures[1];
    state.counters["frames_to_answer_a_touch"] = figures[2];
}
BENCHMARK(BM_GameWindowIdle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const Clock::time_point begun = Clock::now();
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) {
        const std::string mode = argv[2];
        return RunChild(mode == "start"     ? Mode::Start
                        : mode == "memory"  ? Mode::Memory
                        : mode == "settled" ? Mode::Settled
                                            : Mode::Idle,
                        begun);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
