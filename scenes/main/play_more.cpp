// scenes/main/play_more.cpp: the ways to levels beyond the book: "Play a code"
// (a field, Paste and Play), the difficulty choice of endless play, and the
// row of the level select that leads to them and to the daily puzzle.
#include "scenes/main/screens.h"

#include "engine/core/scene_object.h"
#include "engine/ui/input_field.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/code_panel.h"
#include "screens/daily_button.h"
#include "screens/endless_panel.h"
#include "screens/levels_panel.h"

namespace scenes::main_scene {

using engine::SceneObject;
using namespace kit;
namespace N = Art::SpriteNames;

namespace {

Game::CodePanel& BuildCodePanel(SceneObject& ui) {
    auto& panel = HiddenPanel<Game::CodePanel>("CodePanel", ui);
    auto& card = DimmedCard(panel.sceneObject(), {960.f, 860.f}, 220.f);
    Label("Title", card, {kTop, {0.f, -70.f}, {860.f, 120.f}}, "Play a code", 84.f,
          Palette::TextPrimary, true);
    auto& close = IconButton("Close", card, {kTopRight, {-36.f, -36.f}, {110.f, 110.f}},
                             N::IconClose, Palette::ButtonQuiet, Palette::Icon);
    close.onClick.Subscribe(&panel, &Game::CodePanel::OnClickClose);

    auto& fieldObject = Node("Field", card, {kTop, {0.f, -220.f}, {880.f, 120.f}});
    AddImage(fieldObject, N::Card, Palette::BackgroundBottom);
    auto& field = fieldObject.AddComponent<engine::InputField>();
    field.SetContentType(engine::InputField::ContentType::Standard);
    // A code is 44 letters at most; a pasted link a little more.
    field.SetCharacterLimit(200);
    auto& text = Label("Text", fieldObject, {kCentre, {0.f, 0.f}, {840.f, 110.f}}, "", 38.f,
                       Palette::TextPrimary, true);
    text.SetWrap(false);
    field.SetTextComponent(&text);

    auto& message = Label("Message", card, {kTop, {0.f, -380.f}, {860.f, 200.f}},
                          Game::CodePanel::PROMPT, 40.f, Palette::TextSecondary, false);
    auto& paste = CaptionButton("Paste", card, {kBottomLeft, {50.f, 60.f}, {400.f, 160.f}}, "Paste",
                                60.f, Palette::ButtonQuiet, Palette::TextPrimary);
    paste.onClick.Subscribe(&panel, &Game::CodePanel::OnClickPaste);
    auto& play = CaptionButton("Play", card, {kBottomRight, {-50.f, 60.f}, {400.f, 160.f}}, "Play",
                               60.f, Palette::ButtonAccent, Palette::TextOnAccent);
    play.onClick.Subscribe(&panel, &Game::CodePanel::OnClickPlay);

    engine::SceneFields<Game::CodePanel>::Wire(panel, &field, &message);
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

Game::EndlessPanel& BuildEndlessPanel(SceneObject& ui) {
    auto& panel = HiddenPanel<Game::EndlessPanel>("EndlessPanel", ui);
    auto& card = DimmedCard(panel.sceneObject(), {860.f, 1000.f}, 60.f);
    Label("Title", card, {kTop, {0.f, -70.f}, {760.f, 120.f}}, "Endless play", 84.f,
          Palette::TextPrimary, true);
    Label("Message", card, {kTop, {0.f, -195.f}, {760.f, 80.f}}, "Shortest solutions, proven", 38.f,
          Palette::TextSecondary, false);
    auto& close = IconButton("Close", card, {kTopRight, {-36.f, -36.f}, {110.f, 110.f}},
                             N::IconClose, Palette::ButtonQuiet, Palette::Icon);
    close.onClick.Subscribe(&panel, &Game::EndlessPanel::OnClickClose);
    struct Choice {
        const char* name;
        const char* caption;
        void (Game::EndlessPanel::*click)();
    } choices[] = {{"Easy", "Easy", &Game::EndlessPanel::OnClickEasy},
                   {"Medium", "Medium", &Game::EndlessPanel::OnClickMedium},
                   {"Hard", "Hard", &Game::EndlessPanel::OnClickHard}};
    float y = -320.f;
    for (const Choice& choice : choices) {
        auto& button =
            CaptionButton(choice.name, card, {kTop, {0.f, y}, {620.f, 150.f}}, choice.caption, 60.f,
                          Palette::ButtonQuiet, Palette::TextPrimary);
        button.onClick.Subscribe(&panel, choice.click);
        y -= 190.f;
    }
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

} // namespace

PlayMorePanels BuildPlayMore(SceneObject& ui, LevelsPanel& levels) {
    // On the level select, above its page bar: a row of three.
    auto& row = Node("PlayMore", levels.sceneObject(), {kBottom, {0.f, 220.f}, {1000.f, 150.f}});
    auto entry = [&row](const char* name, const char* caption, float x) -> engine::Button& {
        return CaptionButton(name, row, {kCentre, {x, 0.f}, {316.f, 150.f}}, caption, 44.f,
                             Palette::ButtonQuiet, Palette::TextPrimary);
    };
    engine::Button& daily = entry("Daily", "Daily puzzle", -342.f);
    daily.sceneObject().AddComponent<Game::DailyButton>();
    engine::Button& endlessEntry = entry("Endless", "Endless play", 0.f);
    engine::Button& codeEntry = entry("PlayCode", "Play a code", 342.f);

    Game::CodePanel& code = BuildCodePanel(ui);
    Game::EndlessPanel& endless = BuildEndlessPanel(ui);
    Game::EndlessPanel::SetShared(&endless);
    ui.AddComponent<Game::CodePanel::LaunchNotice>().panel = &code;

    // Each entry leaves the level select for what it opens.
    engine::Ref<ShowHidable> select(&levels);
    auto leave = [select](engine::Ref<ShowHidable> next) {
        return [select, next] {
            if (select && select->Showing()) select->Hide(true, {});
            if (next && !next->Showing()) next->Show(true, {});
        };
    };
    daily.onClick.Subscribe(leave({}));
    endlessEntry.onClick.Subscribe(leave(&endless));
    codeEntry.onClick.Subscribe(leave(&code));
    return {&code, &endless};
}

} // namespace scenes::main_scene
