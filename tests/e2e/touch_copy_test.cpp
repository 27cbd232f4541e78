// The words the game uses for a press fit the device: the editor's help and
// its undo say "tap" on a touch screen (the phone build) and "click" under a
// mouse; the hint button reads plainly "Hint".
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "scenes/scenes.h"
#include "tests/e2e/game_session.h"

namespace {

struct TouchCopy : e2e::GameSession {
    void OpenEditor(engine::DevicePlatform on) {
        devicePlatform = on;
        startScene = scenes::kEditorStartScene;
        Start();
        for (int i = 0; i < 300 && Scene() != "Editor"; ++i)
            Frames(1);
        ASSERT_EQ(Scene(), "Editor");
    }
    static constexpr const char* kPalette = "EditorCanvas/Workspace/PiecePalette";
};

TEST_F(TouchCopy, TheEditorSaysTapOnAPhone) {
    OpenEditor(engine::DevicePlatform::Web);
    EXPECT_EQ(Text(std::string(kPalette) + "/Help").rfind("Tap an empty tile", 0), 0u);
    EXPECT_EQ(Text("EditorCanvas/Workspace/UndoEdit/Caption"), "Undo");
}

TEST_F(TouchCopy, TheEditorSaysClickUnderAMouse) {
    OpenEditor(engine::DevicePlatform::Linux);
    EXPECT_EQ(Text(std::string(kPalette) + "/Help").rfind("Click an empty tile", 0), 0u);
    EXPECT_EQ(Text("EditorCanvas/Workspace/UndoEdit/Caption"), "Undo");
}

TEST_F(TouchCopy, TheHintButtonReadsHint) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    Frames(2);
    EXPECT_EQ(Text("UI/GamePlayPanel/BottomBar/HintCaption"), "Hint");
}

} // namespace
