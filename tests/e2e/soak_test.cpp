// A random-input soak of the real scenes: seeded taps anywhere, presses of
// random visible controls, touches of random board tiles, key presses, typed
// digits and scene changes (including the editor's play test and the way
// back), frame after frame. Nothing may crash or write an error line, and
// afterwards the progress and the level book must load and hold only numbers
// the game could have written.
//
// ./test plays a short soak; OBVERSE_SOAK_FRAMES=100000 plays the long one.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "board/board_tile.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/script/script_runner.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "levels/game_manager.h"
#include "levels/level_book_json.h"
#include "levels/level_geometry.h"
#include "levels/level_in_play.h"
#include "scenes/scenes.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/soak_expected_errors.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

long SoakFrames() {
    if (const char* env = std::getenv("OBVERSE_SOAK_FRAMES")) return std::atol(env);
    return 4000;
}

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The resident size now, in kB (from /proc; 0 where there is none).
long RssKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

struct Soak : e2e::GameSession, ::testing::WithParamInterface<std::pair<const char*, unsigned>> {
    std::mt19937 rng;

    Soak() {
        UseScratchAssets();
        width = kWidth;
        height = kHeight;
        engine::Log::SetDebugEnabled(false); // only the error lines are looked at
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    void TapScreenRect(const engine::Rect& r) {
        // Screen rects are from the bottom left; the runner taps from the top left.
        runner->Tap(r.x + r.width * 0.5f, static_cast<float>(kHeight) - (r.y + r.height * 0.5f));
    }

    void PressRandomControl() {
        std::vector<engine::Button*> buttons;
        for (engine::Button* b : rt->FindObjectsOfType<engine::Button>())
            if (b->interactable() && b->GetComponent<engine::RectTransform>()) buttons.push_back(b);
        if (buttons.empty()) return;
        TapScreenRect(buttons[Pick(static_cast<int>(buttons.size()))]
                          ->GetComponent<engine::RectTransform>()
                          ->screenRect());
    }

    void TouchRandomTile() {
        // Only the tiles a finger can reach: the rings a level leaves unused
        // are faded out, and while the camera glides to a new level's frame
        // the fading ones stand past the screen's edges.
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return;
        std::vector<engine::Vector3> reachable;
        for (const BoardTile* tile : rt->FindObjectsOfType<BoardTile>()) {
            const engine::Vector3 p = camera->WorldToScreenPoint(tile->transform().position());
            if (tile->Drawn() && p.x >= 0.f && p.x < kWidth && p.y > 0.f && p.y <= kHeight)
                reachable.push_back(p);
        }
        if (reachable.empty()) return;
        const engine::Vector3 p = reachable[Pick(static_cast<int>(reachable.size()))];
        runner->Tap(p.x, static_cast<float>(kHeight) - p.y);
    }

    void Step() {
        // Keypad 7 is left out: it asks for a hint on (7, 7), off the board,
        // which the board refuses with an error line by design.
        static const char* const keys[] = {"F",      "KP_4", "KP_0", "Escape", "Backspace",
                                           "Return", "1",    "7",    "0",      "C"};
        int roll = Pick(1000);
        if (roll < 200) {
            runner->Tap(static_cast<float>(Pick(kWidth)), static_cast<float>(Pick(kHeight)));
        } else if (roll < 500) {
            PressRandomControl();
        } else if (roll < 800) {
            TouchRandomTile();
        } else if (roll < 860) {
            // C takes a screenshot: now and then only, it is slow.
            int k = Pick(roll % 50 == 0 ? 10 : 9);
            engine::Input::QueueKeyDown(engine::KeyFromName(keys[k]));
        } else if (roll < 880) {
            engine::Input::QueueText(std::to_string(Pick(80)));
        } else if (roll < 882) {
            // Scene changes go the way the game makes them, behind the
            // loading cover; while the cover is busy with an earlier change
            // the request is refused (the game's own rule) and play goes on.
            static const char* const scenesToLoad[] = {"Main", "Editor"};
            try {
                MyGame::GameManager::LoadScene(scenesToLoad[Pick(2)]);
            } catch (const engine::InvalidOperationError&) {
            }
        }
        // Most frames the player just watches.
        runner->Frames(1 + Pick(3));
    }

    void CheckStoredState() {
        engine::Preferences::FlushIfDirty();
        engine::Preferences::Close();
        engine::Preferences::Open(DataFolder());
        for (const auto& [key, value] : engine::Preferences::Entries()) {
            if (key == LevelInPlay::KEY) {
                // The level in play, as the game writes it.
                const std::string* text = std::get_if<std::string>(&value);
                ASSERT_NE(text, nullptr) << key << " should be text";
                EXPECT_NO_THROW(LevelInPlay::FromJsonText(*text)) << *text;
                continue;
            }
            const int* number = std::get_if<std::int32_t>(&value);
            ASSERT_NE(number, nullptr) << key << " should be a number";
            int v = *number;
            if (key.rfind("Lock_", 0) == 0 || key == "TutorialShowed" || key == "Rated" ||
                key == "IsSoundEnable")
                EXPECT_TRUE(v == 0 || v == 1) << key << " = " << v;
            else if (key.rfind("Star_", 0) == 0)
                EXPECT_TRUE(v >= 0 && v <= 3) << key << " = " << v;
            else
                EXPECT_GE(v, 0) << key;
        }
        EXPECT_LE(engine::Preferences::GetInt("Stars", 0), 3 * 1000);
        Levels book = LevelBookJson::Load(assets / "Levels.json");
        for (const Level& level : book.StoredLevels()) {
            EXPECT_GT(level.LevelNo(), 0);
            if (!level.PieceDatas()) continue;
            for (const PieceData& p : *level.PieceDatas())
                EXPECT_TRUE(LevelGeometry::IsOnBoard(p.coordinate, level.Cycles()))
                    << "level " << level.LevelNo();
        }
    }
};

TEST_P(Soak, RandomPlayLeavesNoErrorAndOnlyValidProgress) {
    auto [start, seed] = GetParam();
    rng.seed(seed);
    startScene = start;
    Start();
    long frames = SoakFrames();
    // Memory must stay flat: once every screen has been seen and the first
    // screenshot taken (about 30 MB here), the resident size stops growing.
    // Reported, not asserted: the figure is the machine's.
    long halfWay = 0, highest = 0;
    // Frames of the games that ended ("Exit" on the closing pop-up): the
    // player starts the game again on the same data and plays on.
    long long ended = 0;
    auto played = [&] { return ended + static_cast<long long>(rt->FrameCount()); };
    while (played() < frames) {
        Step();
        if (halfWay == 0 && played() > frames / 2) halfWay = RssKb();
        if (halfWay != 0 && played() % 1000 == 0) highest = std::max(highest, RssKb());
        for (const std::string& line : log.ErrorLines())
            ASSERT_TRUE(e2e::IsExpectedSoakError(line)) << "frame " << played() << ": " << line;
        log.Clear();
        if (engine::Device::QuitRequested()) {
            ended = played();
            engine::Device::Reset();
            Start();
        }
    }
    std::printf("soak %s seed %u: %lld frames, resident %ld kB half-way, at most %ld kB after; "
                "peak RSS of the process %ld kB\n",
                start, seed, played(), halfWay, highest, PeakRssKb());
    CheckStoredState();
}

// The two scenes, each with the seed of the day and the seeds that once found
// a fault.
INSTANTIATE_TEST_SUITE_P(Scenes, Soak,
                         ::testing::Values(std::make_pair("Start", 1u),
                                           std::make_pair("EditorStart", 2u)));

} // namespace
