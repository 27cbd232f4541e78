// The game held sideways: on a phone turned (844 x 390 CSS pixels at three
// device pixels each, 667 x 375 at two) and in a desktop window of 1920 x
// 1080, every screen keeps its controls on the screen, a thumb's size (48 CSS
// pixels both ways) and off the board, and the board's tiles stand at least
// 40 CSS pixels apart. Turning the phone while playing keeps the board, the
// touches and an open area, and a screen turned or resized shows exactly what
// a fresh start at its new size shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "board/board_tile.h"
#include "board/game_board.h"
#include "engine/device/screen_capture.h"
#include "engine/render/camera.h"
#include "engine/render/png.h"
#include "engine/sdl/desktop_window.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "scenes/main_scene.h"
#include "screens/pop_up_panel.h"
#include "screens/rating_popup.h"
#include "tests/e2e/game_session.h"

namespace {

// The first level of the book with a piece on the outermost ring.
constexpr int kFirstLevelOnEveryRing = 24;

struct Sideways {
    int width, height;
    float cssPixel; // device pixels per CSS pixel
};
constexpr Sideways kSizes[] = {{2532, 1170, 3.f}, {1334, 750, 2.f}, {1920, 1080, 1.f}};

std::string Name(const Sideways& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

struct Landscape : e2e::GameSession {
    // The board's drawn tiles as boxes on the screen (pixels from the bottom left).
    std::vector<engine::Rect> TileBoxes() const {
        std::vector<engine::Rect> boxes;
        engine::Camera& camera = *engine::Camera::main();
        const float h = scenes::kMainCenterHeight;
        for (BoardTile* tile : rt->FindObjectsOfType<GameBoard>().front()->BoardTiles()) {
            // The rings a level leaves unused are faded out and take no touch.
            if (!tile->Drawn()) continue;
            const engine::Vector3 c = tile->transform().position();
            const engine::Vector3 low =
                camera.WorldToScreenPoint({c.x - 2.f * h / std::sqrt(3.f), c.y - h, c.z});
            const engine::Vector3 high =
                camera.WorldToScreenPoint({c.x + 2.f * h / std::sqrt(3.f), c.y + h, c.z});
            boxes.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
        }
        return boxes;
    }

    // How far apart neighbouring tiles stand on the screen, in pixels.
    float TileSpacing() const {
        auto* board = rt->FindObjectsOfType<GameBoard>().front();
        engine::Camera& camera = *engine::Camera::main();
        const engine::Vector3 a =
            camera.WorldToScreenPoint((*board)[{0, 0}].transform().position());
        const engine::Vector3 b =
            camera.WorldToScreenPoint((*board)[{1, 0}].transform().position());
        return std::hypot(a.x - b.x, a.y - b.y);
    }

    // Every control now pressable: on the screen, a thumb's size, and (when
    // the board is open to play) clear of every tile.
    void ExpectControlsInReach(const Sideways& s, const std::string& where, bool boardOpen) {
        // OBVERSE_LANDSCAPE_SHOTS=DIR keeps a picture of each screen checked.
        if (const char* dir = std::getenv("OBVERSE_LANDSCAPE_SHOTS")) {
            std::string file = Name(s) + "-" + where + ".png";
            std::replace(file.begin(), file.end(), ' ', '-');
            engine::HeadlessScreen::SavePng((std::filesystem::path(dir) / file).string());
        }
        engine::LayoutGroup::ArrangeAll();
        const float minimum = 48.f * s.cssPixel;
        const std::vector<engine::Rect> tiles = TileBoxes();
        int checked = 0;
        for (engine::Button* button : rt->FindObjectsOfType<engine::Button>()) {
            const std::string path = button->sceneObject().Path();
            const engine::Rect r = button->GetComponent<engine::RectTransform>()->screenRect();
            // A card that holds its countdown on a tap is no control to aim at.
            if (path.ends_with("LevelCompletePanel/Card")) continue;
            const std::string at = Name(s) + " " + where + ": " + path;
            EXPECT_GE(r.width, minimum) << at;
            EXPECT_GE(r.height, minimum) << at;
            EXPECT_GE(r.x, -0.5f) << at;
            EXPECT_GE(r.y, -0.5f) << at;
            EXPECT_LE(r.x + r.width, static_cast<float>(s.width) + 0.5f) << at;
            EXPECT_LE(r.y + r.height, static_cast<float>(s.height) + 0.5f) << at;
            if (boardOpen) {
                for (const engine::Rect& tile : tiles)
                    EXPECT_FALSE(Overlap(r, tile)) << at << " lies over a tile";
            }
            ++checked;
        }
        EXPECT_GT(checked, 5) << where;
        if (!boardOpen) return;
        // Nothing at all (a label, a strip) takes a touch meant for a tile.
        for (const engine::Rect& tile : tiles) {
            const engine::Vector2 centre{tile.x + tile.width / 2.f, tile.y + tile.height / 2.f};
            EXPECT_TRUE(engine::EventSystem::RaycastAll(centre).empty())
                << Name(s) << " " << where << ": the tile at " << centre.x << ", " << centre.y
                << " is covered";
            EXPECT_GE(centre.x, 0.f);
            EXPECT_LE(centre.x, static_cast<float>(s.width));
        }
    }

    template <class Panel>
    void ShowShared() {
        auto panels = rt->FindObjectsOfType<Panel>(true);
        ASSERT_FALSE(panels.empty());
        panels.front()->Show(false, {});
        Frames(2);
    }
    template <class Panel>
    void HideShared() {
        rt->FindObjectsOfType<Panel>(true).front()->Hide(false, {});
        Frames(2);
    }
};

TEST_F(Landscape, EveryScreenKeepsItsControlsOnScreenThumbSizedAndOffTheBoard) {
    for (const Sideways& s : kSizes) {
        width = s.width;
        height = s.height;
        seed = {{"TutorialShowed", 0}};
        StartToMain(); // the tutorial is up
        Wait(0.5f);
        ExpectControlsInReach(s, "play with the tutorial", true);
        Press("UI/TutorialPanel/Strip/Close");
        Press("UI/GamePlayPanel/LevelPanel/More");
        Wait(0.4f);
        ExpectControlsInReach(s, "the more area", true);

        Press("UI/GamePlayPanel/LevelPanel/MoreContent/MoreLevels");
        ASSERT_GE(Until("UI/PlayMorePanel", "Show"), 0);
        ExpectControlsInReach(s, "more levels", false);
        Press("UI/PlayMorePanel/Card/Endless");
        ASSERT_GE(Until("UI/EndlessPanel", "Show"), 0);
        ExpectControlsInReach(s, "endless play", false);
        Press("UI/EndlessPanel/Card/Close");
        ASSERT_GE(Until("UI/EndlessPanel", ""), 0);
        Press("UI/GamePlayPanel/LevelPanel/More");
        Wait(0.4f);
        Press("UI/GamePlayPanel/LevelPanel/MoreContent/MoreLevels");
        ASSERT_GE(Until("UI/PlayMorePanel", "Show"), 0);
        Press("UI/PlayMorePanel/Card/PlayCode");
        ASSERT_GE(Until("UI/CodePanel", "Show"), 0);
        ExpectControlsInReach(s, "play a code", false);
        Press("UI/CodePanel/Card/Close");
        ASSERT_GE(Until("UI/CodePanel", ""), 0);

        Press("UI/GamePlayPanel/BottomBar/Levels");
        ASSERT_GE(Until("UI/LevelsPanel", "Show"), 0);
        ExpectControlsInReach(s, "the level select", false);
        Press("UI/LevelsPanel/Back");
        ASSERT_GE(Until("UI/LevelsPanel", ""), 0);

        ShowShared<RatingPopUp>();
        ExpectControlsInReach(s, "the rating question", false);
        HideShared<RatingPopUp>();
        auto* popUp = rt->FindObjectsOfType<PopUpPanel>(true).front();
        popUp->SetMViewModel(
            {"Closing",
             "A message",
             {{"Left", {}}, {"Right", {}}, {"Up left", {}}, {"Up right", {}}, {"Wide", {}}}});
        ShowShared<PopUpPanel>();
        ExpectControlsInReach(s, "the pop-up", false);
        HideShared<PopUpPanel>();

        PlaySolution();
        ASSERT_GE(Until(kComplete, "Show"), 0);
        ExpectControlsInReach(s, "level complete", false);
    }
}

TEST_F(Landscape, TheTilesStandAtLeastFortyCssPixelsApartOnATurnedPhone) {
    // A level on every ring, so the whole board is framed.
    seed = {{"TutorialShowed", 1}};
    for (int n = 1; n <= kFirstLevelOnEveryRing; ++n)
        seed["Lock_" + std::to_string(n)] = 0;
    width = 2532;
    height = 1170;
    StartToMain();
    EXPECT_GE(TileSpacing() / 3.f, 40.f);
    // As large as the short side allows: the board spans nearly all of it.
    const std::vector<engine::Rect> tiles = TileBoxes();
    float low = 1e9f, high = -1e9f;
    for (const engine::Rect& t : tiles) {
        low = std::min(low, t.y);
        high = std::max(high, t.y + t.height);
    }
    EXPECT_GT((high - low) / static_cast<float>(height), 0.9f);
}

TEST_F(Landscape, OnAWidePhoneTheBoardAndTheColumnStandTogetherBetweenEqualMargins) {
    // A 19.5:9 phone is wider than the layout: what is left over goes to
    // the two ends of the screen, not between the board and its controls.
    seed = {{"TutorialShowed", 1}};
    width = 2532;
    height = 1170;
    StartToMain();
    float boardLeft = 1e9f, boardRight = -1e9f;
    for (const engine::Rect& t : TileBoxes()) {
        boardLeft = std::min(boardLeft, t.x);
        boardRight = std::max(boardRight, t.x + t.width);
    }
    float columnLeft = 1e9f, columnRight = -1e9f;
    for (engine::Button* button : rt->FindObjectsOfType<engine::Button>()) {
        if (!button->sceneObject().Path().starts_with("UI/GamePlayPanel/")) continue;
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->screenRect();
        columnLeft = std::min(columnLeft, r.x);
        columnRight = std::max(columnRight, r.x + r.width);
    }
    const float left = boardLeft, gap = columnLeft - boardRight,
                right = static_cast<float>(width) - columnRight;
    EXPECT_GT(gap, 0.f) << "the controls overlap the board";
    EXPECT_LT(gap, std::min(left, right) / 2.f) << left << " | " << gap << " | " << right;
    EXPECT_NEAR(left, right, 0.02f * static_cast<float>(width));
}

TEST_F(Landscape, TheFocusRingStaysOnTheScreenAroundEveryControl) {
    // Walked by Tab over every control of the play screen and the editor,
    // upright and sideways: the ring around a control at an edge of the
    // screen draws in closer rather than leaving it.
    for (const char* scene : {"Start", "EditorStart"}) {
        for (auto [w, h] : {std::pair{2532, 1170}, std::pair{1334, 750}, std::pair{1170, 2532}}) {
            startScene = scene;
            width = w;
            height = h;
            seed = {{"TutorialShowed", 1}};
            Start();
            const std::string target = scene == std::string("Start") ? "Main" : "Editor";
            for (int i = 0; i < 300 && (Scene() != target || Panel(kCover) != ""); ++i)
                Frames(1);
            const std::string at = fmt::format("{} {}x{}", Scene(), w, h);
            // A touch lights Undo and Restart, so the ring walks them too.
            if (target == "Main") Run("tap-tile 0 0\nframes 2\n");
            // Four canvas units in from each edge, at least.
            const float edge =
                4.f * engine::Canvas::ScaleFactorOn({1080.f, 1920.f},
                                                    {static_cast<float>(w), static_cast<float>(h)});
            std::vector<std::string> seen;
            for (int i = 0; i < 40; ++i) {
                Run("key Tab\nframes 1\n");
                const nlohmann::json focus = Object("FocusRing")["focus"];
                if (focus.is_null() || (!seen.empty() && focus == seen.front())) break;
                seen.push_back(focus.get<std::string>());
                const engine::Rect ring = ScreenRect("FocusRing/Ring");
                const std::string what = at + " " + seen.back();
                EXPECT_GE(ring.x, edge) << what;
                EXPECT_GE(ring.y, edge) << what;
                EXPECT_LE(ring.x + ring.width, static_cast<float>(w) - edge) << what;
                EXPECT_LE(ring.y + ring.height, static_cast<float>(h) - edge) << what;
            }
            EXPECT_GT(seen.size(), 5u) << at;
        }
    }
}

TEST_F(Landscape, TurningThePhoneWhilePlayingKeepsTheBoardTheTouchesAndTheOpenArea) {
    seed = {{"TutorialShowed", 1}};
    width = 1170;
    height = 2532;
    StartToMain();
    const std::vector<e2e::Coord> moves = Moves();
    ASSERT_GE(moves.size(), 1u);
    // A touch that does not solve: a tile beside the first move's.
    TapTile(moves.front() == e2e::Coord{0, 0} ? e2e::Coord{1, 3} : e2e::Coord{0, 0});
    Frames(30);
    Press("UI/GamePlayPanel/LevelPanel/More");
    Wait(0.4f);
    const nlohmann::json before = Board();
    auto pieces = [this] {
        std::vector<std::string> sides;
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o.contains("piece"))
                sides.push_back(o["path"].get<std::string>() + (o["piece"]["flip"] ? "+" : "-"));
        return sides;
    };
    const auto sidesBefore = pieces();
    const engine::Rect portraitTitle = ScreenRect("UI/GamePlayPanel/LevelPanel/LevelTitle");

    for (auto [w, h] : {std::pair{2532, 1170}, std::pair{1170, 2532}}) {
        // As a script turns it.
        Run(fmt::format("resize {} {}\nframes 2\n", w, h));
        EXPECT_EQ(Object("UI")["orientation"], w > h ? "landscape" : "portrait");
        EXPECT_EQ(Board()["touchCount"], before["touchCount"]) << w << "x" << h;
        EXPECT_EQ(pieces(), sidesBefore) << w << "x" << h;
        EXPECT_EQ(Object("UI/GamePlayPanel")["moreContent"], true) << w << "x" << h;
        EXPECT_GT(ScreenRect("UI/GamePlayPanel/LevelPanel/MoreContent").height, 100.f)
            << w << "x" << h;
        EXPECT_EQ(Panel(kComplete), "");
        const Sideways s{w, h, 3.f};
        ExpectControlsInReach(s, "turned while playing", true);
        EXPECT_GE(TileSpacing() / 3.f, 40.f) << w << "x" << h << ": the board did not grow";
    }
    EXPECT_THAT(Refusal("resize 0 100\n"), testing::HasSubstr("1 to 16384 pixels"));
    const engine::Rect title = ScreenRect("UI/GamePlayPanel/LevelPanel/LevelTitle");
    EXPECT_EQ(title.x, portraitTitle.x);
    EXPECT_EQ(title.y, portraitTitle.y);
    // The board still plays: the touches undo and the level solves.
    Press("UI/GamePlayPanel/BottomBar/Undo");
    Frames(30);
    EXPECT_EQ(Board()["touchCount"], 0);
    PlaySolution();
    EXPECT_GE(Until(kComplete, "Show"), 0);
}

TEST_F(Landscape, AnOpenPanelStaysOpenAndArrangedThroughATurn) {
    seed = {{"TutorialShowed", 1}};
    width = 1170;
    height = 2532;
    StartToMain();
    struct Open {
        const char* button;
        const char* panel;
    };
    for (const Open& open : {Open{"UI/GamePlayPanel/BottomBar/Levels", "UI/LevelsPanel"},
                             Open{"UI/GamePlayPanel/LevelPanel/More", "UI/PlayMorePanel"}}) {
        Press(open.button);
        if (std::string(open.panel) == "UI/PlayMorePanel") {
            Wait(0.4f);
            Press("UI/GamePlayPanel/LevelPanel/MoreContent/MoreLevels");
        }
        ASSERT_GE(Until(open.panel, "Show"), 0) << open.panel;
        for (auto [w, h] : {std::pair{2532, 1170}, std::pair{1170, 2532}, std::pair{2532, 1170}}) {
            engine::Screen::SetSize(w, h);
            Frames(2);
            EXPECT_EQ(Panel(open.panel), "Show") << open.panel << " at " << w << "x" << h;
            ExpectControlsInReach({w, h, 3.f}, std::string(open.panel) + " turned", false);
        }
        engine::Screen::SetSize(1170, 2532);
        Run("key Escape\nframes 2\n");
        if (std::string(open.panel) == "UI/PlayMorePanel") Press("UI/PlayMorePanel/Card/Close");
        ASSERT_GE(Until(open.panel, ""), 0) << open.panel;
    }
}

// The share of pixels that differ between two frames.
double Differing(const engine::PngImage& a, const engine::PngImage& b) {
    if (a.width != b.width || a.height != b.height) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        differing += !std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i]);
    return static_cast<double>(differing) / (a.rgba.size() / 4.0);
}

TEST_F(Landscape, AResizedScreenShowsWhatAFreshStartAtThatSizeShows) {
    struct Change {
        int fromW, fromH, toW, toH;
    };
    for (const Change& c :
         {Change{1080, 1920, 960, 540}, Change{960, 540, 768, 1024}, Change{540, 960, 720, 1000}}) {
        seed = {{"TutorialShowed", 1}};
        width = c.toW;
        height = c.toH;
        StartToMain();
        Wait(1.f);
        const engine::PngImage fresh = engine::HeadlessScreen::Render();

        seed = {{"TutorialShowed", 1}};
        width = c.fromW;
        height = c.fromH;
        StartToMain();
        Wait(0.5f);
        engine::Screen::SetSize(c.toW, c.toH);
        Wait(0.5f);
        const engine::PngImage resized = engine::HeadlessScreen::Render();
        EXPECT_EQ(Differing(fresh, resized), 0.0)
            << c.fromW << "x" << c.fromH << " to " << c.toW << "x" << c.toH;
    }
}

} // namespace

namespace {

// The game in a desktop window opened at `from` points and resized to `to`
// (the same size: no resize), idle a moment; the frame it presents.
struct DesktopResize : e2e::GameSession {
    std::optional<engine::PngImage> Frame(engine::Vector2Int from, engine::Vector2Int to) {
        runner.reset();
        rt.reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        scenes::RegisterAll();
        rt = std::make_unique<engine::Runtime>();
        engine::DesktopWindow window;
        engine::DesktopOptions options;
        options.width = from.x;
        options.height = from.y;
        options.vsync = false;
        if (!window.Open(options)) return {};
        engine::StartServices(
            *rt, window,
            engine::ServiceSetup().Fresh().Data(DataFolder()).OpenPreferences().Assets(assets));
        engine::Preferences::SetInt("TutorialShowed", 1);
        if (window.rendererName() != "software") {
            window.Close();
            rt.reset();
            return {};
        }
        rt->LoadSceneNow("Start");
        for (int i = 0; i < 300 && rt->ActiveSceneName() != "Main"; ++i)
            window.RunFrame();
        for (int i = 0; i < 20; ++i)
            window.RunFrame();
        if (from != to) {
            SDL_SetWindowSize(window.nativeWindow(), to.x, to.y);
            for (int i = 0; i < 20; ++i)
                window.RunFrame();
        }
        const std::string path = (home.path() / "frame.png").string();
        engine::ScreenCapture::CaptureToPng(path);
        window.RunFrame();
        window.Close();
        // The run ends with its window.
        rt.reset();
        return engine::ReadPng(path);
    }
};

TEST_F(DesktopResize, TheWindowResizedShowsWhatAFreshWindowOfThatSizeShows) {
    // Upright to sideways and to another upright shape: the board, the
    // backdrop and the controls refit as a window opened there has them.
    for (auto [from, to] :
         {std::pair{engine::Vector2Int{540, 960}, engine::Vector2Int{960, 540}},
          std::pair{engine::Vector2Int{540, 960}, engine::Vector2Int{700, 800}}}) {
        const auto fresh = Frame(to, to);
        if (!fresh) GTEST_SKIP() << "no software-rendered window on this machine";
        const auto resized = Frame(from, to);
        ASSERT_TRUE(resized);
        EXPECT_EQ(resized->width, to.x);
        EXPECT_EQ(Differing(*fresh, *resized), 0.0)
            << from.x << "x" << from.y << " to " << to.x << "x" << to.y;
    }
}

} // namespace
