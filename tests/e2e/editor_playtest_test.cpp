// The level editor end to end, driven like a designer at the keyboard and
// mouse through the headless runner: open the editor, type a level number,
// design a level, scramble it in the Play tab, auto-calculate its moves and
// save; the book file then holds exactly what the editor shows. Play opens
// the play scene on that level as a play test; solving it there works with
// the saved moves, and Escape leads back to the editor with the level loaded.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/board_tile.h"
#include "board/game_board.h"
#include "editor/game_board.h"
#include "editor/moves_panel.h"
#include "editor/play_test_return.h"
#include "editor/ui_manager.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/platform/services.h"
#include "engine/render/camera.h"
#include "engine/script/script_runner.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/rect_transform.h"
#include "levels/game_manager.h"
#include "levels/level_code.h"
#include "levels/level_manager.h"
#include "levels/level_solver.h"
#include "levels/levels.h"
#include "levels/resource_manager.h"
#include "scenes/editor_scene.h"
#include "scenes/game_commands.h"
#include "scenes/scenes.h"
#include "tests/engine/busy_writer.h"
#include "tests/engine/storage_test_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2Int;
using Coords = std::vector<Vector2Int>;

struct EditorPlayTest : ::testing::Test {
    storage_test::TempFolder data;
    storage_test::TempFolder assets;
    engine::Runtime rt;
    std::ostringstream out;
    engine::ScriptRunner runner{rt, out};

    EditorPlayTest() {
        for (const auto& entry : fs::directory_iterator(fs::path(OBVERSE_SOURCE_DIR) / "assets"))
            fs::copy(entry.path(), assets.path() / entry.path().filename());
        scenes::RegisterAll();
        engine::Preferences::ResetForTests();
        engine::Assets::Reset();
        engine::StartServices(rt, engine::ServiceSetup()
                                      .Data(data.path())
                                      .OpenPreferences()
                                      .Assets(assets.path())
                                      .Screen(1080, 1920));
    }
    ~EditorPlayTest() override {
        engine::Assets::Reset();
        engine::Preferences::ResetForTests();
    }

    void Run(const std::string& script) { runner.RunText(script); }
    // Plays frames until the scene is `name` and the loading cover is gone.
    void WaitForScene(const std::string& name) {
        for (int i = 0; i < 300 && rt.ActiveSceneName() != name; ++i)
            runner.Frames(1);
        ASSERT_EQ(rt.ActiveSceneName(), name);
        runner.Frames(30);
    }
    nlohmann::json Dumped(const char* field) {
        out.str("");
        Run("dump\n");
        const nlohmann::json state = nlohmann::json::parse(out.str());
        for (const auto& object : state["objects"])
            if (object.contains(field)) return object[field];
        return nullptr;
    }
    void TapTiles(const Coords& tiles) {
        for (Vector2Int c : tiles)
            Run("tap-tile " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nframes 2\n");
    }
    static Coords CoordsOf(const nlohmann::json& list) {
        Coords coords;
        for (const auto& c : list)
            coords.push_back({c[0].get<int>(), c[1].get<int>()});
        return coords;
    }
};

constexpr const char* kWorkspace = "EditorCanvas/Workspace";

// From the open editor: the number typed, the stored level loaded and play
// tested, until the play scene is up.
void PlayTestLevel(EditorPlayTest& t, int level) {
    t.Run(fmt::format("press {0}/Header/LevelInput\nframes 2\ntype {1}\nframes 2\n"
                      "press {0}/Header/LoadButton\nframes 2\npress {0}/Header/PlayButton\n"
                      "frames 2\n",
                      kWorkspace, level));
    t.WaitForScene("Main");
}

TEST_F(EditorPlayTest, DesignScrambleSaveAndPlayTestALevelThenComeBack) {
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    ASSERT_EQ(Dumped("tab"), "Design");

    // The number, typed into the field; a stray key first, to erase.
    Run(fmt::format("press {}/Header/LevelInput\nframes 2\ntype 2417\nframes 1\nkey Backspace\n"
                    "frames 2\n",
                    kWorkspace));
    ASSERT_EQ(LevelEditor::UIManager::Instance()->Level(), 241);

    // The design, solved: the centre, its ring and three more, all gold. The
    // last one goes down blue first and is turned gold by a second click.
    const Coords design{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 0}, {2, 6}};
    TapTiles(design);
    Run(fmt::format("press {}/PiecePalette/Flipped\nframes 2\n", kWorkspace));
    TapTiles({{2, 3}});
    Run(fmt::format("press {}/PiecePalette/Unflipped\nframes 2\n", kWorkspace));
    TapTiles({{2, 3}});
    ASSERT_TRUE(LevelSolver::IsUniform(LevelEditor::UIManager::Instance()->Board()->PieceDatas()));

    Run(fmt::format("press {}/Tabs/Play\nframes 2\n", kWorkspace));
    ASSERT_EQ(Dumped("tab"), "Play");
    const Coords scramble{{1, 0}, {2, 6}, {1, 4}, {2, 3}};
    TapTiles(scramble);
    runner.Frames(40);
    EXPECT_EQ(CoordsOf(Dumped("editorBoard")["touches"]), scramble);

    Run(fmt::format("press {}/Tabs/Hint\nframes 2\npress {}/MovesPanel/AutoCalculateButton\n"
                    "frames 2\n",
                    kWorkspace, kWorkspace));
    const Coords shown = CoordsOf(Dumped("moves"));
    EXPECT_EQ(shown, (Coords{{2, 3}, {1, 4}, {2, 6}, {1, 0}}));
    const std::vector<PieceData> pieces = LevelEditor::UIManager::Instance()->Board()->PieceDatas();
    ASSERT_EQ(pieces.size(), design.size() + 1);
    ASSERT_FALSE(LevelSolver::IsUniform(pieces));

    Run(fmt::format("press {}/Header/SaveButton\nframes 2\n", kWorkspace));
    EXPECT_EQ(Dumped("workspace")["unsaved"], false);
    EXPECT_EQ(Dumped("workspace")["warning"], "");

    // The file, as the next run reads it.
    const fs::path book = assets.path() / "Levels.json";
    engine::Assets::FinishSaves();
    const Levels onDisk = Levels::FromJsonText(storage_test::ReadAll(book), book.string());
    EXPECT_EQ(onDisk.Count(), 241u);
    const Level saved = onDisk.Item(241);
    ASSERT_EQ(saved.LevelNo(), 241);
    ASSERT_TRUE(saved.PieceDatas() && saved.Moves());
    EXPECT_EQ(*saved.PieceDatas(), pieces);
    EXPECT_EQ(*saved.Moves(), shown);
    EXPECT_EQ(onDisk.Item(240), engine::Assets::Load<Levels>("Levels").Item(240))
        << "the other levels as they were";

    // The play test.
    Run(fmt::format("press {}/Header/PlayButton\nframes 2\n", kWorkspace));
    WaitForScene("Main");
    EXPECT_EQ(MyGame::GameManager::LoadGameDetails(), (LoadGameDetails{GameType::Editor, 241}));
    Game::LevelManager* manager = Game::LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Level()->LevelNo(), 241);
    EXPECT_EQ(manager->GameType(), GameType::Editor);
    EXPECT_EQ(rt.FindObjectsOfType<LevelEditor::PlayTestReturn>(true).size(), 1u);
    runner.Frames(1);
    EXPECT_NE(scenes::FindByPath(rt, "UI/BackToEditorButton"), nullptr) << "shown in a play test";
    // On a first run the play screen shows the first move as a hint and lets
    // only that piece be touched; the saved moves begin with it.
    TapTiles(shown);
    runner.Frames(10);
    ASSERT_TRUE(manager->GameBoard()->Result().has_value());
    EXPECT_TRUE(*manager->GameBoard()->Result()) << "the saved moves solve the level";
    runner.Frames(120);

    Run("key Escape\nframes 1\n");
    WaitForScene(scenes::kEditorScene);
    LevelEditor::UIManager* workspace = LevelEditor::UIManager::Instance();
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(workspace->Level(), 241);
    EXPECT_EQ(workspace->Board()->PieceDatas(), pieces);
    EXPECT_EQ(Dumped("workspace")["unsaved"], false);
    Run(fmt::format("press {}/Tabs/Hint\nframes 2\n", kWorkspace));
    EXPECT_EQ(CoordsOf(Dumped("moves")), shown);
}

TEST_F(EditorPlayTest, EveryEditIsUndoneAndRedoneByItsButtonsAndKeys) {
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    auto pieces = [] { return LevelEditor::UIManager::Instance()->Board()->PieceDatas(); };
    const Coords design{{0, 0}, {1, 0}, {1, 1}, {1, 2}};
    TapTiles(design);
    Run(fmt::format("press {}/Tabs/Play\nframes 2\n", kWorkspace));
    TapTiles({{1, 0}});
    runner.Frames(40);
    const std::vector<PieceData> scrambled = pieces();
    Run(fmt::format("press {0}/Tabs/Hint\nframes 2\npress {0}/MovesPanel/SolveButton\nframes 2\n",
                    kWorkspace));
    ASSERT_EQ(CoordsOf(Dumped("moves")), (Coords{{1, 0}}));

    // Undo by its button, then by its keys: Solve, the touch, a design click.
    Run(fmt::format("press {}/UndoEdit\nframes 2\n", kWorkspace));
    EXPECT_TRUE(CoordsOf(Dumped("moves")).empty());
    EXPECT_EQ(Dumped("workspace")["notice"], "Undone: solve");
    Run("key U\nframes 40\n");
    EXPECT_EQ(pieces().size(), design.size());
    EXPECT_TRUE(LevelSolver::IsUniform(pieces())) << "the touch turned back";
    Run("key Ctrl+Z\nframes 2\n");
    EXPECT_EQ(pieces().size(), design.size() - 1);

    // Redo by its keys and its button, back to the solved draft.
    Run("key Ctrl+Y\nframes 2\nkey Ctrl+Shift+Z\nframes 40\n");
    EXPECT_EQ(pieces(), scrambled);
    EXPECT_EQ(CoordsOf(Dumped("editorBoard")["touches"]), (Coords{{1, 0}}));
    Run(fmt::format("press {}/RedoEdit\nframes 2\n", kWorkspace));
    EXPECT_EQ(CoordsOf(Dumped("moves")), (Coords{{1, 0}}));
    EXPECT_EQ(Dumped("workspace")["canRedo"], false);
}

TEST_F(EditorPlayTest, AnUnsavedDraftIsPlayTestedAndWaitsWithItsHistoryForTheWayBack) {
    engine::Preferences::SetInt("TutorialShowed", 1);
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    const auto before = engine::Preferences::Entries();
    TapTiles({{0, 0}, {1, 0}, {1, 1}, {1, 2}});
    Run(fmt::format("press {}/Tabs/Play\nframes 2\n", kWorkspace));
    TapTiles({{1, 0}});
    runner.Frames(40);
    Run(fmt::format("press {0}/Tabs/Hint\nframes 2\npress {0}/MovesPanel/SolveButton\nframes 2\n"
                    "press {0}/Header/LevelInput\nframes 2\ntype 900\nframes 2\nkey Return\n"
                    "frames 2\n",
                    kWorkspace));
    const std::vector<PieceData> draft = LevelEditor::UIManager::Instance()->Board()->PieceDatas();
    ASSERT_EQ(Dumped("workspace")["unsaved"], true);

    // "Test" plays the draft as it stands, though the book has no level 900.
    Run(fmt::format("press {}/Header/PlayButton\nframes 2\n", kWorkspace));
    WaitForScene("Main");
    EXPECT_EQ(Dumped("level")["title"], "Test \u00b7 Level 900");
    EXPECT_EQ(*Game::LevelManager::Instance()->Level()->PieceDatas(), draft);
    TapTiles({{1, 0}});
    runner.Frames(10);
    EXPECT_EQ(Game::LevelManager::Instance()->RewardedStar(), 3);
    runner.Frames(120);
    EXPECT_TRUE(engine::Preferences::Entries() == before) << "the player's data as it was";

    // The way back: the draft, its number, its tab and its history.
    Run("key Escape\nframes 1\n");
    WaitForScene(scenes::kEditorScene);
    EXPECT_EQ(LevelEditor::UIManager::Instance()->Board()->PieceDatas(), draft);
    EXPECT_EQ(LevelEditor::UIManager::Instance()->Level(), 900);
    EXPECT_EQ(Dumped("tab"), "Hint");
    EXPECT_EQ(CoordsOf(Dumped("moves")), (Coords{{1, 0}}));
    Run(fmt::format("press {}/UndoEdit\nframes 2\n", kWorkspace));
    EXPECT_TRUE(CoordsOf(Dumped("moves")).empty()) << "Solve undone";
    EXPECT_FALSE(ResourceManager::LevelsScriptable().HasLevel(900)) << "nothing was saved";
}

TEST_F(EditorPlayTest, ASaveThatFailsSaysWhyStaysOfferedAndIsTriedAgain) {
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    const fs::path book = assets.path() / "Levels.json";
    const std::string good = storage_test::ReadAll(book);
    TapTiles({{0, 0}, {1, 0}});
    Run(fmt::format("press {0}/Header/LevelInput\nframes 2\ntype 900\nframes 2\nkey Return\n"
                    "frames 2\n",
                    kWorkspace));
    {
        storage_test::BusyWriter busy;
        Run(fmt::format("press {0}/Header/SaveButton\nframes 2\n"
                        "press {0}/ConfirmPanel/Card/ConfirmButton\nframes 2\n",
                        kWorkspace));
        // Another program breaks the file before the writer reaches it.
        storage_test::WriteAll(book, "{\"_levels\": [");
    }
    engine::Assets::FinishSaves();
    Run("frames 2\n");
    EXPECT_EQ(Dumped("workspace")["notice"],
              "Not saved: level 900. Save again, or wait for the next try");
    EXPECT_EQ(Dumped("workspace")["warning"],
              "Not in the book file yet: another program damaged the book file");
    EXPECT_EQ(storage_test::ReadAll(book), "{\"_levels\": [") << "never written over";

    // The book is mended; the editor's next try writes the level.
    storage_test::WriteAll(book, good);
    for (int i = 0;
         i < 60 && !Dumped("workspace")["notice"].get<std::string>().starts_with("Saved level 900");
         ++i) {
        engine::Assets::FinishSaves();
        Run("wait 1\n");
    }
    EXPECT_EQ(Dumped("workspace")["notice"], "Saved level 900: 2 pieces, no moves");
    engine::Assets::FinishSaves();
    EXPECT_TRUE(Levels::FromJsonText(storage_test::ReadAll(book), book.string()).HasLevel(900));
}

TEST_F(EditorPlayTest, EscapeOutsideAPlayTestDoesNothing) {
    rt.LoadSceneNow(scenes::kStartScene);
    WaitForScene("Main");
    runner.Frames(1);
    EXPECT_EQ(scenes::FindByPath(rt, "UI/BackToEditorButton"), nullptr) << "hidden in a game";
    Run("key Escape\nframes 60\n");
    EXPECT_EQ(rt.ActiveSceneName(), "Main");
    EXPECT_EQ(LevelEditor::UIManager::LevelToReopen(), 0);
}

// By keys alone: the number typed into the field (while it is focused, the
// arrows and letters are the field's), the board's cursor placing pieces in
// the Design tab and recording touches in the Play tab.
TEST_F(EditorPlayTest, TheCursorDesignsAndPlaysALevel) {
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    ASSERT_EQ(Dumped("tab"), "Design");
    auto pieces = [] { return LevelEditor::UIManager::Instance()->Board()->PieceDatas(); };

    // Typing into the focused field: W is no step and digits are the field's.
    Run(fmt::format("press {}/Header/LevelInput\nframes 2\nkey W\ntype 241\nframes 1\n"
                    "key Return\nframes 2\n",
                    kWorkspace));
    EXPECT_EQ(LevelEditor::UIManager::Instance()->Level(), 241);
    EXPECT_FALSE(Dumped("cursor")["shown"].get<bool>());

    // Up shows the cursor on the centre, Return places a piece there; Up
    // and Return again place one on the tile above.
    Run("key Up\nframes 1\nkey Return\nframes 2\nkey Up\nframes 1\nkey Space\nframes 2\n");
    ASSERT_EQ(pieces().size(), 2u);
    EXPECT_EQ(Dumped("cursor")["x"], 1);

    Run(fmt::format("press {}/Tabs/Play\nframes 2\n", kWorkspace));
    ASSERT_EQ(Dumped("tab"), "Play");
    Run("key Down\nframes 1\nkey Return\nframes 40\n");
    EXPECT_EQ(CoordsOf(Dumped("editorBoard")["touches"]), (Coords{{1, 0}}));
}

// By touch alone: the level field's number pad. A press on the field shows
// it; its keys type exactly as the keyboard does (so what they make is
// judged the same), a press between its keys or on it over the board
// neither ends the editing nor reaches the board, Done puts it away, and a
// key typed on a keyboard puts it away too.
TEST_F(EditorPlayTest, TheNumberPadFillsTheLevelFieldByTouchAlone) {
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    auto* ui = LevelEditor::UIManager::Instance();
    const std::string pad = fmt::format("{}/NumberPad", kWorkspace);
    auto padShown = [&] { return scenes::FindByPath(rt, pad) != nullptr; };
    auto field = [&] { return Dumped("input"); };
    const std::size_t levels = ResourceManager::LevelsScriptable().Count();
    ASSERT_FALSE(padShown()) << "hidden until the field is touched";

    Run(fmt::format("press {}/Header/LevelInput\nframes 2\n", kWorkspace));
    ASSERT_TRUE(padShown());
    EXPECT_TRUE(field()["focused"].get<bool>());

    // What the keys make is what typing the same characters makes: text,
    // level, warning and buttons alike.
    struct Seen {
        std::string text;
        std::optional<int> level;
        std::string warning;
        bool load, save, play;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&] {
        auto interactable = [&](const char* button) {
            return scenes::FindByPath(rt, fmt::format("{}/Header/{}", kWorkspace, button))
                ->GetComponent<engine::Button>()
                ->interactable();
        };
        return Seen{field()["text"],
                    ui->TypedLevel(),
                    ui->Warning(),
                    interactable("LoadButton"),
                    interactable("SaveButton"),
                    interactable("PlayButton")};
    };
    auto clear = [&] {
        while (!field()["text"].get<std::string>().empty())
            Run(fmt::format("press {}/Delete\nframes 2\n", pad));
    };
    for (const char* digits : {"12", "007", "0", "2147483646", "2147483647", "9999999999"}) {
        clear();
        for (const char* d = digits; *d; ++d)
            Run(fmt::format("press {}/Key{}\nframes 2\n", pad, *d));
        Run("frames 1\n");
        const Seen byPad = seen();
        EXPECT_EQ(byPad.text, digits);
        ASSERT_TRUE(padShown()) << "the pad stays while its keys are pressed";

        clear();
        Run(fmt::format("type {}\nframes 2\n", digits));
        EXPECT_EQ(seen(), byPad) << digits;
        EXPECT_FALSE(padShown()) << "a keyboard's key puts the pad away";
        Run(fmt::format("press {}/Header/LevelInput\nframes 2\n", kWorkspace));
        ASSERT_TRUE(padShown()) << "a press on the field brings it back";
    }
    EXPECT_EQ(ResourceManager::LevelsScriptable().Count(), levels) << "nothing was saved";

    // Delete takes back one digit, and on an empty field does nothing.
    clear();
    Run(fmt::format("press {0}/Key1\nframes 2\npress {0}/Key2\nframes 2\npress {0}/Key3\n"
                    "frames 2\npress {0}/Delete\nframes 2\n",
                    pad));
    EXPECT_EQ(field()["text"], "12");
    clear();
    Run(fmt::format("press {}/Delete\nframes 2\n", pad));
    EXPECT_EQ(field()["text"], "");

    // A finger between two keys: nothing typed, still editing. One on a key
    // over the board's centre tile types the key and places no piece.
    const auto* eight =
        scenes::FindByPath(rt, pad + "/Key8")->GetComponent<engine::RectTransform>();
    const auto* nine = scenes::FindByPath(rt, pad + "/Key9")->GetComponent<engine::RectTransform>();
    const engine::Rect a = eight->screenRect(), b = nine->screenRect();
    ASSERT_LT(a.x + a.width, b.x);
    Run(fmt::format("tap {} {}\nframes 2\n", (a.x + a.width + b.x) / 2.f,
                    static_cast<float>(engine::Screen::height()) - (a.y + a.height / 2.f)));
    EXPECT_TRUE(padShown());
    EXPECT_TRUE(field()["focused"].get<bool>());
    EXPECT_EQ(field()["text"], "");
    const engine::Vector2 centre =
        engine::Camera::main()->WorldToTopLeftPixel((*ui->Board())[{0, 0}].transform().position());
    Run(fmt::format("tap {} {}\nframes 2\n", centre.x, centre.y));
    EXPECT_EQ(field()["text"], "8") << "the centre tile lies under the 8";
    EXPECT_TRUE(ui->Board()->PieceDatas().empty()) << "no press reached the board";
    clear();

    // Twelve by touch, Done, Load: level 12 on the board.
    Run(fmt::format("press {0}/Key1\nframes 2\npress {0}/Key2\nframes 2\npress {0}/Done\n"
                    "frames 2\n",
                    pad));
    EXPECT_FALSE(padShown());
    EXPECT_FALSE(field()["focused"].get<bool>());
    Run(fmt::format("press {}/Header/LoadButton\nframes 2\n", kWorkspace));
    EXPECT_EQ(ui->Board()->PieceDatas(),
              *ResourceManager::LevelsScriptable().Item(12).PieceDatas());

    // A press outside the pad ends the editing and puts it away.
    Run(fmt::format("press {0}/Header/LevelInput\nframes 2\npress {0}/Tabs/Hint\nframes 2\n",
                    kWorkspace));
    EXPECT_FALSE(padShown());
    EXPECT_FALSE(field()["focused"].get<bool>());
}

// The number pad without a finger, as a gamepad fills the field: Return on
// the field shows the pad, Tab goes on to its keys (and round them and the
// field only), the arrows walk them as they stand, Return presses one; Done
// ends the editing and hands the ring back to the field, and so does Escape,
// which closes nothing else.
TEST_F(EditorPlayTest, TheNumberPadIsWalkedAndPressedByKeys) {
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    const std::string pad = fmt::format("{}/NumberPad/", kWorkspace);
    const std::string field = fmt::format("{}/Header/LevelInput", kWorkspace);
    auto key = [this](const std::string& name) { Run("key " + name + "\nframes 1\n"); };
    auto focus = [this] {
        const nlohmann::json f = Dumped("focus");
        return f.is_null() ? std::string() : f.get<std::string>();
    };
    auto text = [this] { return Dumped("input")["text"].get<std::string>(); };
    auto padShown = [&] { return scenes::FindByPath(rt, pad + "Key1") != nullptr; };

    key("Tab");
    ASSERT_EQ(focus(), field);
    key("Return");
    ASSERT_TRUE(padShown());
    key("Tab");
    EXPECT_EQ(focus(), pad + "Key1");
    // Round the pad and the field, and nothing else.
    std::vector<std::string> ring{focus()};
    for (int i = 0; i < 20; ++i) {
        key("Tab");
        if (focus() == ring.front()) break;
        ring.push_back(focus());
    }
    EXPECT_EQ(ring.size(), 13u) << "twelve keys and the field";
    EXPECT_EQ(ring.back(), field);
    key("Shift+Tab");
    EXPECT_EQ(focus(), field);
    key("Shift+Tab");
    EXPECT_EQ(focus(), pad + "Done");

    // 1 -> 2 -> 5, pressed: "5"; 4: "54"; Delete: "5"; 0: "50".
    key("Tab");
    key("Tab");
    const std::vector<std::pair<const char*, const char*>> walk{
        {"Right", "Key2"}, {"Down", "Key5"},  {"Return", "Key5"}, {"Left", "Key4"},
        {"Space", "Key4"}, {"Down", "Key7"},  {"Down", "Delete"}, {"Return", "Delete"},
        {"Right", "Key0"}, {"Return", "Key0"}};
    ASSERT_EQ(focus(), pad + "Key1");
    for (const auto& [name, at] : walk) {
        key(name);
        EXPECT_EQ(focus(), pad + at) << name;
    }
    EXPECT_EQ(text(), "50");
    EXPECT_TRUE(Dumped("input")["focused"].get<bool>());
    key("Right");
    ASSERT_EQ(focus(), pad + "Done");
    key("Return");
    EXPECT_FALSE(padShown());
    EXPECT_FALSE(Dumped("input")["focused"].get<bool>());
    EXPECT_EQ(focus(), field);
    key("Tab");
    EXPECT_EQ(focus(), fmt::format("{}/Header/LoadButton", kWorkspace));
    key("Return");
    runner.Frames(2);
    EXPECT_EQ(LevelEditor::UIManager::Instance()->Board()->PieceDatas(),
              *ResourceManager::LevelsScriptable().Item(50).PieceDatas());

    // Escape on a key of the pad ends the editing, and only that.
    Run("key Shift+Tab\nframes 1\nkey Return\nframes 1\nkey Tab\nframes 1\n");
    ASSERT_EQ(focus(), pad + "Key1");
    key("Escape");
    EXPECT_FALSE(padShown());
    EXPECT_EQ(focus(), field);
    EXPECT_EQ(text(), "50");
    EXPECT_EQ(rt.ActiveSceneName(), scenes::kEditorScene);
}

// Every panel and tab of the editor by keys alone, then a play test left by
// Escape: with the level select open there, the first Escape closes only
// the level select and the second goes back to the editor.
TEST_F(EditorPlayTest, TheEditorsTabsAndQuestionsAndAPlayTestByKeysAlone) {
    engine::Preferences::SetInt("TutorialShowed", 1);
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    auto key = [this](const std::string& name) { Run("key " + name + "\nframes 1\n"); };
    auto focus = [this] {
        const nlohmann::json f = Dumped("focus");
        return f.is_null() ? std::string() : f.get<std::string>();
    };
    auto pressByKeys = [&](const std::string& control) {
        const std::string path = fmt::format("{}/{}", kWorkspace, control);
        for (int i = 0; i < 40 && focus() != path; ++i)
            key("Tab");
        ASSERT_EQ(focus(), path);
        key("Return");
        runner.Frames(2);
    };

    // The level field: Return focuses it, digits go in, Tab leaves it.
    pressByKeys("Header/LevelInput");
    Run("key 5\ntype 5\nframes 1\n");
    key("Tab");
    EXPECT_FALSE(Dumped("input")["focused"].get<bool>());
    ASSERT_EQ(LevelEditor::UIManager::Instance()->Level(), 5);
    pressByKeys("Header/LoadButton");
    const std::size_t loaded = LevelEditor::UIManager::Instance()->Board()->PieceDatas().size();
    ASSERT_GT(loaded, 0u);

    for (const char* tab : {"Play", "Hint", "Design"}) {
        pressByKeys(fmt::format("Tabs/{}", tab));
        EXPECT_EQ(Dumped("tab"), tab);
    }
    // A piece more, placed by the cursor on a free tile of the outer ring.
    std::vector<PieceData> before = LevelEditor::UIManager::Instance()->Board()->PieceDatas();
    for (int i = 0; i < 8; ++i)
        key("Down");
    key("Return");
    runner.Frames(2);
    ASSERT_NE(LevelEditor::UIManager::Instance()->Board()->PieceDatas(), before);

    // Loading over the unsaved piece asks; the question takes the keys:
    // Escape cancels, Return on its focused confirm button answers it.
    pressByKeys("Header/LoadButton");
    ASSERT_FALSE(Dumped("confirm").is_null());
    key("Escape");
    EXPECT_TRUE(Dumped("confirm").is_null());
    EXPECT_EQ(Dumped("workspace")["unsaved"], true);
    pressByKeys("Header/SaveButton");
    EXPECT_EQ(Dumped("workspace")["unsaved"], false);
    const std::vector<PieceData> saved = LevelEditor::UIManager::Instance()->Board()->PieceDatas();
    key("Up");
    key("Return");
    runner.Frames(2);
    ASSERT_EQ(Dumped("workspace")["unsaved"], true);
    pressByKeys("Header/LoadButton");
    pressByKeys("ConfirmPanel/Card/ConfirmButton");
    EXPECT_TRUE(Dumped("confirm").is_null());
    EXPECT_EQ(LevelEditor::UIManager::Instance()->Board()->PieceDatas(), saved);
    // Return answers yes wherever the focus stands; asked by a key, the
    // question takes the ring onto its yes.
    key("Up");
    key("Return");
    runner.Frames(2);
    ASSERT_EQ(Dumped("workspace")["unsaved"], true);
    pressByKeys("Header/LoadButton");
    ASSERT_FALSE(Dumped("confirm").is_null());
    EXPECT_EQ(focus(), fmt::format("{}/ConfirmPanel/Card/ConfirmButton", kWorkspace));
    key("Return");
    EXPECT_TRUE(Dumped("confirm").is_null());
    EXPECT_EQ(LevelEditor::UIManager::Instance()->Board()->PieceDatas(), saved);

    pressByKeys("Header/PlayButton");
    WaitForScene("Main");
    key("L");
    runner.Frames(60);
    ASSERT_NE(scenes::FindByPath(rt, "UI/LevelsPanel"), nullptr);
    key("Escape");
    runner.Frames(60);
    EXPECT_EQ(rt.ActiveSceneName(), "Main") << "the first Escape closes only the level select";
    EXPECT_EQ(scenes::FindByPath(rt, "UI/LevelsPanel"), nullptr);
    key("Escape");
    WaitForScene(scenes::kEditorScene);
    EXPECT_EQ(LevelEditor::UIManager::Instance()->Level(), 5);
}

} // namespace

namespace {

// The moves list by keys alone, on a level of more moves than its window
// shows: Tab walks every entry, bringing the hidden rows into view (and
// Shift+Tab back); Return selects an entry and the cursor gives it a
// piece's coordinate; a deleted entry hands the ring to what takes its
// place, and "+ Move" is in reach.
TEST_F(EditorPlayTest, EveryEntryOfTheMovesListIsInReachOfTheKeys) {
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    auto* ui = LevelEditor::UIManager::Instance();
    auto key = [this](const std::string& name) { Run("key " + name + "\nframes 1\n"); };
    auto focused = [] {
        engine::FocusNavigation* navigation = engine::FocusNavigation::Current();
        return navigation ? navigation->Focused() : nullptr;
    };
    auto entry = [&]() -> MoveTileUI* {
        for (engine::SceneObject* o = focused(); o; o = o->parent())
            if (auto* tile = o->GetComponent<MoveTileUI>()) return tile;
        return nullptr;
    };
    auto onDelete = [&] { return entry() && focused()->name() == "Delete"; };
    auto index = [&] { return entry() ? entry()->MViewModel().index : -1; };
    auto firstRow = [&] { return Dumped("scroll")["firstRow"].get<int>(); };
    auto tabTo = [&](const std::string& key_, const std::function<bool()>& there) {
        for (int i = 0; i < 60 && !there(); ++i)
            key(key_);
        ASSERT_TRUE(there());
    };
    auto on = [&](const std::string& path) {
        return [&, path] { return focused() && focused()->Path() == kWorkspace + ("/" + path); };
    };

    Run(fmt::format("press {}/Header/LevelInput\nframes 2\ntype 51\nframes 1\n", kWorkspace));
    key("Tab");
    tabTo("Tab", on("Header/LoadButton"));
    key("Return");
    tabTo("Tab", on("Tabs/Hint"));
    key("Return");
    ASSERT_EQ(Dumped("tab"), "Hint");
    const Coords moves = CoordsOf(Dumped("moves"));
    ASSERT_EQ(moves.size(), 10u);
    ASSERT_EQ(Dumped("scroll")["rows"], 4) << "ten entries and the button behind them";
    ASSERT_EQ(firstRow(), 0);

    // Forward through all ten and on to "+ Move", the window following.
    std::vector<int> seen;
    tabTo("Tab", [&] { return index() == 0; });
    tabTo("Tab", [&] {
        if (index() >= 0 && (seen.empty() || seen.back() != index())) seen.push_back(index());
        return on("MovesPanel/Content/AddButton")();
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(firstRow(), 1);
    // And back to the first, the window following again.
    tabTo("Shift+Tab", [&] { return index() == 0 && !onDelete(); });
    EXPECT_EQ(firstRow(), 0);
    // The arrows stay the board's cursor's in the editor: the board is
    // always in reach there.
    tabTo("Tab", [&] { return index() == 9 && !onDelete(); });
    EXPECT_EQ(firstRow(), 1);

    // Entry 9 selected by Return, given the tile above the centre by the
    // cursor: Up brings it out, Up steps, Return touches.
    key("Return");
    EXPECT_EQ(Dumped("movesPanel")["selected"], 9);
    key("Up");
    EXPECT_EQ(focused(), nullptr) << "the arrows went back to the board";
    key("Up");
    key("Return");
    runner.Frames(2);
    Coords expected = moves;
    expected[9] = {1, 0};
    EXPECT_EQ(CoordsOf(Dumped("moves")), expected);

    // Deleting entry 3 by key: the ring goes to the delete of the entry
    // that moved up into its place.
    tabTo("Tab", [&] { return index() == 3 && onDelete(); });
    key("Return");
    runner.Frames(2);
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(CoordsOf(Dumped("moves")), expected);
    EXPECT_TRUE(onDelete());
    EXPECT_EQ(index(), 3);
    // The last entry deleted: "+ Move" moved up into its place.
    tabTo("Tab", [&] { return index() == 8 && onDelete(); });
    key("Return");
    runner.Frames(2);
    expected.pop_back();
    EXPECT_TRUE(on("MovesPanel/Content/AddButton")());
    key("Return");
    runner.Frames(2);
    EXPECT_EQ(CoordsOf(Dumped("moves")).size(), expected.size() + 1);
    EXPECT_TRUE(on("MovesPanel/Content/AddButton")()) << "still in view and focused";
    EXPECT_EQ(ui->Level(), 51);
}

} // namespace

namespace {

// The editor passes its board on as a code and opens one: a code copied from
// one level opens as that level, and a clipboard without a code changes
// nothing but the notice.
TEST_F(EditorPlayTest, CopyAndOpenLevelCodesThroughTheClipboard) {
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    auto* ui = LevelEditor::UIManager::Instance();
    const Level book = ResourceManager::LevelsScriptable().Item(42);
    const std::string code = LevelCode::Encode(book);

    // An empty board is no level.
    Run(fmt::format("press {}/CopyCode\nframes 2\n", kWorkspace));
    EXPECT_EQ(ui->Notice(),
              "No code to copy: The level has no pieces: there is nothing to write down.");

    engine::Device::SetClipboardText("OB1-NOTACODE");
    Run(fmt::format("press {}/OpenCode\nframes 2\n", kWorkspace));
    EXPECT_EQ(ui->Notice().rfind("The clipboard holds no level to open: ", 0), 0u) << ui->Notice();
    EXPECT_TRUE(Dumped("workspace")["unsaved"] == false);

    engine::Device::SetClipboardText(code);
    Run(fmt::format("press {}/OpenCode\nframes 2\n", kWorkspace));
    EXPECT_EQ(ui->Notice(), fmt::format("Opened a code: {} pieces, {} moves",
                                        book.PieceDatas()->size(), book.Moves()->size()));

    // Copied back, it is the same code.
    engine::Device::SetClipboardText("");
    Run(fmt::format("press {}/CopyCode\nframes 2\n", kWorkspace));
    EXPECT_EQ(engine::Device::ClipboardText(), code);
    EXPECT_EQ(ui->Notice(), "Copied the level's code: " + code);
}

} // namespace

namespace {

// The largest number the field takes, played from the editor: the play test
// records its stars and opens the record above it (the largest number a
// book holds) without a signed overflow on the way.
TEST_F(EditorPlayTest, APlayTestOfTheLargestLevelNumberKeepsNothingInTheProgress) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kTop = LevelEditor::UIManager::MAX_LEVEL;
    ::Levels& book = ResourceManager::LevelsScriptable();
    const std::vector<PieceData> first = *book.Item(1).PieceDatas();
    book.AddOrUpdateLevel(Level(kTop, first, *book.Item(1).Moves()));
    book.AddOrUpdateLevel(Level(kMax, first, *book.Item(1).Moves()));
    engine::Preferences::SetInt("TutorialShowed", 1);
    const auto before = engine::Preferences::Entries();
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);

    PlayTestLevel(*this, kTop);
    ASSERT_EQ(Game::LevelManager::Instance()->Level()->LevelNo(), kTop);
    EXPECT_EQ(Dumped("level")["title"], fmt::format("Test \u00b7 Level {}", kTop));
    TapTiles({{0, 0}}); // level 1's one move
    runner.Frames(10);
    EXPECT_EQ(Game::LevelManager::Instance()->RewardedStar(), 3) << "shown for the test";
    EXPECT_EQ(engine::Preferences::GetInt(fmt::format("Star_{}", kTop)), 0);
    EXPECT_EQ(engine::Preferences::GetInt(fmt::format("Lock_{}", kMax), 1), 1);
    runner.Frames(120);
    EXPECT_TRUE(engine::Preferences::Entries() == before) << "the player's data as it was";
    Run("key Escape\nframes 1\n");
    WaitForScene(scenes::kEditorScene);
    EXPECT_EQ(LevelEditor::UIManager::Instance()->Level(), kTop);
}

TEST_F(EditorPlayTest, AStoredLevelScrambledFurtherSavesItsNewStart) {
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    auto saveOffered = [&] {
        out.str("");
        Run("frames 1\ndump\n");
        const nlohmann::json state = nlohmann::json::parse(out.str());
        for (const auto& object : state["objects"])
            if (object["path"] == std::string(kWorkspace) + "/Header/SaveButton")
                return object["button"]["interactable"].get<bool>();
        return false;
    };
    Run(fmt::format("press {0}/Header/LevelInput\nframes 2\ntype 7\nframes 2\n"
                    "press {0}/Header/LoadButton\nframes 2\n",
                    kWorkspace));
    ASSERT_FALSE(saveOffered()) << "the book holds what the board shows";

    // One more touch in the Play tab and the shortest solution of the new
    // start: the board now shows a level the book does not hold.
    const Vector2Int touched = ResourceManager::GetLevel(7)->PieceDatas()->front().coordinate;
    Run(fmt::format("press {}/Tabs/Play\nframes 2\n", kWorkspace));
    TapTiles({touched});
    Run(fmt::format("press {0}/Tabs/Hint\nframes 2\npress {0}/MovesPanel/SolveButton\nframes 2\n",
                    kWorkspace));
    const std::vector<PieceData> pieces = LevelEditor::UIManager::Instance()->Board()->PieceDatas();
    const Coords moves = CoordsOf(Dumped("moves"));
    ASSERT_EQ(Dumped("workspace")["warning"], "");
    ASSERT_TRUE(saveOffered()) << "the new start could not be saved";
    Run(fmt::format("press {}/Header/SaveButton\nframes 2\n", kWorkspace));
    EXPECT_FALSE(saveOffered());

    const fs::path book = assets.path() / "Levels.json";
    engine::Assets::FinishSaves();
    const Level saved = Levels::FromJsonText(storage_test::ReadAll(book), book.string()).Item(7);
    ASSERT_TRUE(saved.PieceDatas() && saved.Moves());
    EXPECT_EQ(*saved.PieceDatas(), pieces);
    EXPECT_EQ(*saved.Moves(), moves);

    // The same level under a number of its own, as a copy to work on.
    Run(fmt::format("press {}/Header/LevelInput\nframes 2\nkey Backspace\ntype 62\nframes 2\n",
                    kWorkspace));
    ASSERT_EQ(LevelEditor::UIManager::Instance()->Level(), 62);
    EXPECT_TRUE(saveOffered()) << "a board under a number the book does not hold";
}

TEST_F(EditorPlayTest, FromTheResultCardOneTouchLeadsBackToTheEditor) {
    engine::Preferences::SetInt("TutorialShowed", 1);
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    PlayTestLevel(*this, 3);
    TapTiles(*ResourceManager::GetLevel(3)->Moves());
    // The card is up and counting down towards level 4; the designer came
    // to test level 3.
    runner.Frames(90);
    ASSERT_NE(scenes::FindByPath(rt, "UI/LevelCompletePanel"), nullptr);
    Run("press UI/BackToEditorButton\nframes 1\n");
    WaitForScene(scenes::kEditorScene);
    EXPECT_EQ(LevelEditor::UIManager::Instance()->Level(), 3);
    EXPECT_EQ(Dumped("workspace")["unsaved"], false);
}

TEST_F(EditorPlayTest, AMoveAddedByHandTakesThePieceTouchedNext) {
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    TapTiles({{0, 0}, {1, 0}, {1, 3}});
    Run(fmt::format("press {0}/Tabs/Hint\nframes 2\npress {0}/MovesPanel/Content/AddButton\n"
                    "frames 2\n",
                    kWorkspace));
    TapTiles({{1, 3}});
    EXPECT_EQ(CoordsOf(Dumped("moves")), (Coords{{1, 3}}));
    TapTiles({{1, 0}});
    EXPECT_EQ(CoordsOf(Dumped("moves")), (Coords{{1, 0}}));
}

TEST_F(EditorPlayTest, ClearEmptiesTheBoardForANewLevelAndAsksOverUnsavedWork) {
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    auto pieces = [] { return LevelEditor::UIManager::Instance()->Board()->PieceDatas(); };
    Run(fmt::format("press {0}/Header/LevelInput\nframes 2\ntype 7\nframes 2\n"
                    "press {0}/Header/LoadButton\nframes 2\n",
                    kWorkspace));
    ASSERT_FALSE(pieces().empty());
    // Nothing unsaved: one press empties the board and the moves.
    Run(fmt::format("press {}/PiecePalette/ClearButton\nframes 2\n", kWorkspace));
    EXPECT_TRUE(Dumped("confirm").is_null());
    EXPECT_TRUE(pieces().empty());
    EXPECT_TRUE(CoordsOf(Dumped("moves")).empty());
    EXPECT_EQ(Dumped("workspace")["notice"], "Cleared: the board is ready for a new level");
    EXPECT_EQ(Dumped("workspace")["unsaved"], false);

    // A new design is unsaved work: clearing it asks, and No keeps it.
    TapTiles({{0, 0}, {1, 0}});
    Run(fmt::format("press {}/PiecePalette/ClearButton\nframes 2\n", kWorkspace));
    ASSERT_FALSE(Dumped("confirm").is_null());
    Run(fmt::format("press {}/ConfirmPanel/Card/CancelButton\nframes 2\n", kWorkspace));
    EXPECT_EQ(pieces().size(), 2u);
    Run(fmt::format("press {0}/PiecePalette/ClearButton\nframes 2\n"
                    "press {0}/ConfirmPanel/Card/ConfirmButton\nframes 2\n",
                    kWorkspace));
    EXPECT_TRUE(pieces().empty());
    EXPECT_EQ(ResourceManager::GetLevel(7)->PieceDatas()->size(), 13u) << "the book keeps level 7";
}

} // namespace
