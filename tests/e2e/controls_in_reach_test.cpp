// Every control of the game is large enough for a finger on a 390 x 844
// phone at three device pixels per CSS pixel: at least 48 CSS px, 144 screen
// pixels, both ways. And the "more" area opens clear of the level title and
// closes on a press anywhere outside it.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/screen.h"
#include "engine/render/font.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "tests/e2e/game_session.h"

namespace {

struct ControlsInReach : e2e::GameSession {};

TEST_F(ControlsInReach, EveryControlIsAtLeastFortyEightCssPixelsBothWays) {
    width = 1170;
    height = 2532;
    StartToMain(); // a fresh install: the tutorial is up
    // The level select makes its buttons when it first opens.
    Press("UI/GamePlayPanel/BottomBar/Levels");
    ASSERT_GE(Until("UI/LevelsPanel", "Show"), 0);
    constexpr float kMinimum = 48.f * 3.f;
    int checked = 0;
    for (engine::Button* button : rt->FindObjectsOfType<engine::Button>(true)) {
        auto* rect = button->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << button->sceneObject().Path();
        const engine::Rect r = rect->screenRect();
        EXPECT_GE(r.width, kMinimum) << button->sceneObject().Path();
        EXPECT_GE(r.height, kMinimum) << button->sceneObject().Path();
        ++checked;
    }
    EXPECT_GT(checked, 60 + 10);
}

TEST_F(ControlsInReach, EveryButtonCaptionFitsOnOneLineUprightAndSideways) {
    // A caption broken over two lines crowds its button, and one cut short
    // loses its word: laid out in the width its button leaves it, each
    // stays whole on one line (shrunk a little where it must).
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    Press("UI/GamePlayPanel/BottomBar/Levels");
    ASSERT_GE(Until("UI/LevelsPanel", "Show"), 0);
    int checked = 0;
    for (auto [w, h] : {std::pair{1170, 2532}, std::pair{2532, 1170}}) {
        engine::Screen::SetSize(w, h);
        engine::LayoutGroup::ArrangeAll();
        for (engine::Text* text : rt->FindObjectsOfType<engine::Text>(true)) {
            const engine::SceneObject& object = text->sceneObject();
            const engine::SceneObject* button = object.parent();
            if (object.name() != "Caption" || text->text().empty() || !button ||
                !button->GetComponent<engine::Button>())
                continue;
            auto* rect = object.GetComponent<engine::RectTransform>();
            const float k = rect->canvas()->scaleFactor();
            const engine::Vector2 size = rect->rectSize();
            const engine::TextLayout layout = text->LayOut(k, size.x * k, size.y * k);
            EXPECT_EQ(layout.lines.size(), 1u) << w << "x" << h << " " << object.Path();
            EXPECT_FALSE(layout.cut)
                << w << "x" << h << " " << object.Path() << ": " << text->text();
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

TEST_F(ControlsInReach, TheMoreAreaOpensClearOfTheTitleAndClosesOnAPressOutside) {
    seed = {{"TutorialShowed", 1}};
    // On an iPhone, where the area holds "Rate us" beside "More levels".
    devicePlatform = engine::DevicePlatform::IPhone;
    StartToMain();
    Press("UI/GamePlayPanel/LevelPanel/More");
    Wait(0.3f);
    ASSERT_EQ(Object("UI/GamePlayPanel")["moreContent"], true);
    const engine::Rect area = ScreenRect("UI/GamePlayPanel/LevelPanel/MoreContent");
    const engine::Rect title = ScreenRect("UI/GamePlayPanel/LevelPanel/LevelTitle");
    const engine::Rect moves = ScreenRect("UI/GamePlayPanel/LevelPanel/Moves");
    ASSERT_GT(area.height, 100.f);
    for (const engine::Rect& r : {title, moves})
        EXPECT_GE(area.y, r.y + r.height) << "the area reaches down over the title row";
    EXPECT_FALSE(Shown("UI/GamePlayPanel/LevelPanel/MoreContent/Leaderboard"));

    // A press inside leaves it open; one on the board closes it (and still
    // touches the board).
    Press("UI/GamePlayPanel/LevelPanel/MoreContent/Favorite");
    EXPECT_EQ(Object("UI/GamePlayPanel")["moreContent"], true);
    TapTile(Moves().front());
    Frames(2);
    EXPECT_EQ(Object("UI/GamePlayPanel")["moreContent"], false);
    EXPECT_EQ(Board()["touchCount"], 1);
    Wait(0.3f);
    EXPECT_LT(ScreenRect("UI/GamePlayPanel/LevelPanel/MoreContent").height, 1.f);
}

} // namespace
