// tests/editor/editor_fixture.h: the editor scene as the app opens it, on a
// scratch copy of the game's assets (so saves never touch the real book), and
// the handful of moves a designer makes: type a number, pick a side, open a
// tab, click a tile.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <vector>

#include "board/board_tile.h"
#include "board/piece.h"
#include "editor/confirm_panel.h"
#include "editor/game_board.h"
#include "editor/mode_panel.h"
#include "editor/moves_panel.h"
#include "editor/piece_selection_panel.h"
#include "editor/piece_tile_ui.h"
#include "editor/play_panel.h"
#include "editor/tab_button.h"
#include "editor/ui_manager.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/platform/services.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "levels/levels.h"
#include "levels/resource_manager.h"
#include "scenes/editor_scene.h"
#include "scenes/scenes.h"
#include "tests/engine/storage_test_folder.h"

namespace engine {
inline void PrintTo(const Vector2Int& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
} // namespace engine

inline void PrintTo(const PieceData& p, std::ostream* os) {
    *os << "{(" << p.coordinate.x << ", " << p.coordinate.y << "), "
        << (p.flip ? "flipped" : "unflipped") << "}";
}

namespace editortest {

namespace fs = std::filesystem;
using Coords = std::vector<engine::Vector2Int>;

// A copy of assets/ that the test may write.
struct ScratchAssets {
    storage_test::TempFolder folder;
    ScratchAssets() {
        for (const auto& entry : fs::directory_iterator(fs::path(OBVERSE_SOURCE_DIR) / "assets"))
            fs::copy(entry.path(), folder.path() / entry.path().filename());
    }
    fs::path Book() const { return folder.path() / "Levels.json"; }
};

// Reads the book file as a fresh run would, once the saves handed to the
// writer thread are on disk.
inline Levels ReadBookFile(const fs::path& path) {
    engine::Assets::FinishSaves();
    return Levels::FromJsonText(storage_test::ReadAll(path), path.string());
}

struct EditorTest : ::testing::Test {
    ScratchAssets assets;
    engine::Runtime rt;

    EditorTest() {
        scenes::RegisterAll();
        engine::Preferences::ResetForTests();
        engine::Assets::Reset();
        engine::StartServices(rt, engine::ServiceSetup().Assets(assets.folder.path()));
    }
    ~EditorTest() override {
        engine::Assets::Reset();
        engine::Preferences::ResetForTests();
    }

    // Opens the workspace and plays its first frame.
    void OpenEditor() {
        rt.LoadSceneNow(scenes::kEditorScene);
        Frame();
    }
    void Frame() { rt.RunFrame(1.f / 60); }
    // Waits until the book is on disk, and plays the frame in which the
    // editor hears so.
    void SavedToDisk() {
        engine::Assets::FinishSaves();
        Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    LevelEditor::UIManager& Ui() const { return *LevelEditor::UIManager::Instance(); }
    LevelEditor::GameBoard& Board() const { return *Ui().Board(); }
    template <class T>
    T& Find() const {
        auto found = rt.FindObjectsOfType<T>(true);
        if (found.empty()) throw std::runtime_error("no such component in the scene");
        return *found.front();
    }
    MovesPanel& Moves() const { return Find<MovesPanel>(); }
    engine::InputField& Field() const { return Find<engine::InputField>(); }
    engine::Button& ButtonNamed(const char* name) const {
        for (auto* b : rt.FindObjectsOfType<engine::Button>(true))
            if (b->sceneObject().name() == name) return *b;
        throw std::runtime_error("no such button");
    }
    bool Interactable(const char* button) const { return ButtonNamed(button).interactable(); }

    void Type(const std::string& text) { Field().SetText(text); }
    void OpenTab(Tab tab) {
        for (auto* b : rt.FindObjectsOfType<TabButton>(true))
            if (b->Tab() == tab) b->OnPointerClick();
    }
    void PickSide(bool flip) {
        for (auto* entry : rt.FindObjectsOfType<LevelEditor::PieceTileUI>(true))
            if (entry->Flip() == flip) entry->OnPointerClick();
    }
    // A click on the tile, as touch input makes it.
    void Click(engine::Vector2Int c) { Board().TouchTile(c); }
    void Click(const Coords& cs) {
        for (auto c : cs)
            Click(c);
    }

    // The in-game question, and the designer's answer to it.
    LevelEditor::ConfirmPanel& Question() const { return Find<LevelEditor::ConfirmPanel>(); }
    bool Asking() const { return Question().IsOpen(); }
    void Answer(bool yes) {
        ASSERT_TRUE(Asking());
        if (yes)
            Question().OnClickConfirm();
        else
            Question().OnClickCancel();
    }

    // The moves list set as the designer would leave it by hand: one edit
    // of the document.
    void EditMoves(const Coords& moves) {
        Moves().SetMoves(moves);
        Ui().MovesPanelOnMovesEdited(LevelEditor::Edit::Moves);
    }

    // Save, and yes to the question a level a player would be stuck on
    // asks (a one-piece board starts solved).
    void SaveAnyway() {
        Ui().OnClickSave();
        if (Asking() && Question().Current().title.find(" although ") != std::string::npos)
            Answer(true);
    }

    std::vector<PieceData> Pieces() const { return Board().PieceDatas(); }
    Coords MoveList() const { return Moves().Moves(); }
};

} // namespace editortest
