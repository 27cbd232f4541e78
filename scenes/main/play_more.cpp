// scenes/main/play_more.cpp: the ways to levels beyond the book: "Play a code"
// (a field, Paste and Play), the difficulty choice of endless play, and the
// "More levels" card, reached from the play screen's "more" area, that leads
// to them and to the daily puzzle.
#include "engine/text/catalogue.h"
#include "scenes/main/screens.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_shortcut.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/code_panel.h"
#include "screens/daily_button.h"
#include "screens/daily_panel.h"
#include "screens/endless_panel.h"
#include "screens/game_play_panel.h"
#include "screens/play_more_panel.h"
#include "screens/reveal_with_height.h"
#include "screens/share_button.h"

namespace scenes::main_scene {

using engine::SceneObject;
using engine::Vector2;
using namespace kit;
namespace N = Art::SpriteNames;

namespace {

// A card's title and its close button in the top right corner. The title
// keeps clear of the button on both sides, so it stays centred on the card
// (and shrinks to fit there).
engine::Button& TitleAndClose(SceneObject& card, float cardWidth, std::string title) {
    constexpr float kSide = 140.f, kInset = 30.f, kGap = 16.f;
    // The width is taken off twice, once for each side. With 30 + 140 + 16 = 186 units to clear, a
    // card 860 wide leaves the title 488, and one 960 wide leaves it 588.
    constexpr float kClear = kInset + kSide + kGap;
    Label("Title", card, {kTop, {0.f, -70.f}, {cardWidth - 2.f * kClear, 120.f}}, title, 84.f,
          Palette::TextPrimary, true);
    auto& close = IconButton("Close", card, {kTopRight, {-kInset, -kInset}, {kSide, kSide}},
                             N::IconClose, Palette::ButtonQuiet, Palette::Icon);
    // The key belongs to the button, so Escape runs the same handler as a press. That handler is
    // the one each caller subscribes on the returned button, since this function knows nothing of
    // the panel.
    engine::KeyShortcut::Add(close.sceneObject(), {{engine::Key::Escape}});
    return close;
}

// Builds the code card, hidden, under `ui`. The three buttons call straight into the panel, which
// gets at the text field and the message line through the pointers wired at the end.
Game::CodePanel& BuildCodePanel(SceneObject& ui) {
    auto& panel = HiddenPanel<Game::CodePanel>("CodePanel", ui);
    auto& card = DimmedCard(panel.sceneObject(), {960.f, 860.f}, 220.f);
    TitleAndClose(card, 960.f, engine::Tr("code.title"))
        .onClick.Subscribe(&panel, &Game::CodePanel::OnClickClose);

    auto& fieldObject = Node("Field", card, {kTop, {0.f, -220.f}, {880.f, 120.f}});
    AddImage(fieldObject, N::Card, Palette::BackgroundBottom);
    auto& field = fieldObject.AddComponent<engine::InputField>();
    field.SetContentType(engine::InputField::ContentType::Standard);
    // A code is 44 letters at most; a pasted link a little more.
    field.SetCharacterLimit(200);
    auto& text = Label("Text", fieldObject, {kCentre, {0.f, 0.f}, {840.f, 110.f}}, "", 38.f,
                       Palette::TextPrimary, true);
    // Wrapping is off so a long code or link stays on the field's single line instead of breaking
    // into a second one.
    text.SetWrap(false);
    field.SetTextComponent(&text);

    // Starts out with the prompt. The panel is handed this same label, so prompt and later
    // messages share one place on the card.
    auto& message = Label("Message", card, {kTop, {0.f, -380.f}, {860.f, 200.f}},
                          engine::Tr(Game::CodePanel::PROMPT), 40.f, Palette::TextSecondary, false);
    auto& paste =
        CaptionButton("Paste", card, {kBottomLeft, {50.f, 60.f}, {400.f, 160.f}},
                      engine::Tr("code.paste"), 60.f, Palette::ButtonQuiet, Palette::TextPrimary);
    paste.onClick.Subscribe(&panel, &Game::CodePanel::OnClickPaste);
    auto& play =
        CaptionButton("Play", card, {kBottomRight, {-50.f, 60.f}, {400.f, 160.f}},
                      engine::Tr("code.play"), 60.f, Palette::ButtonAccent, Palette::TextOnAccent);
    play.onClick.Subscribe(&panel, &Game::CodePanel::OnClickPlay);

    // Comes after the field has its text label and the message exists, as the panel is given
    // pointers to both.
    engine::SceneFields<Game::CodePanel>::Wire(panel, &field, &message);
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

// Builds the endless card, hidden, with one button for each difficulty. The choices keep the same
// offsets from the card's top both ways up, so the shorter sideways card only takes space from
// below them.
Game::EndlessPanel& BuildEndlessPanel(SceneObject& ui) {
    auto& panel = HiddenPanel<Game::EndlessPanel>("EndlessPanel", ui);
    // Sideways a little shorter: the choices close up to the message.
    auto& card = DimmedCard(panel.sceneObject(), {860.f, 1000.f}, 60.f, Vector2{860.f, 900.f});
    TitleAndClose(card, 860.f, engine::Tr("endless.title"))
        .onClick.Subscribe(&panel, &Game::EndlessPanel::OnClickClose);
    Label("Message", card, {kTop, {0.f, -195.f}, {760.f, 80.f}}, engine::Tr("endless.message"),
          38.f, Palette::TextSecondary, false);
    // Each row ties a button to its caption key and its own handler on the panel. A further
    // difficulty needs a row here and 190 more units of card height.
    struct Choice {
        const char* name;
        const char* caption; // its key
        void (Game::EndlessPanel::*click)();
    } choices[] = {{"Easy", "endless.band.easy", &Game::EndlessPanel::OnClickEasy},
                   {"Medium", "endless.band.medium", &Game::EndlessPanel::OnClickMedium},
                   {"Hard", "endless.band.hard", &Game::EndlessPanel::OnClickHard}};
    // The step of 190 is a button's 150 plus a gap of 40, giving tops at -320, -510 and -700. The
    // last button ends 850 below the card's top, within the 900 of the sideways card.
    float y = -320.f;
    for (const Choice& choice : choices) {
        auto& button = CaptionButton(choice.name, card, {kTop, {0.f, y}, {620.f, 150.f}},
                                     engine::Tr(choice.caption), 60.f, Palette::ButtonQuiet,
                                     Palette::TextPrimary);
        button.onClick.Subscribe(&panel, choice.click);
        y -= 190.f;
    }
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

// The card of recent days: today first, then back day by day, in rows of
// six upright and of ten sideways.
Game::DailyPanel& BuildDailyPanel(SceneObject& ui) {
    auto& panel = HiddenPanel<Game::DailyPanel>("DailyPanel", ui);
    constexpr Vector2 kCell{140.f, 150.f};
    constexpr float kGap = 12.f;
    constexpr int kColumns = 6, kSidewaysColumns = 10;
    // Division rounded up, so a last row that is only partly filled still counts. For example, 31
    // days in six columns would give (31 + 5) / 6 = 6 rows, where plain division would give 5 and
    // cut a day off the card.
    constexpr int kRows = (Game::DailyPanel::DAYS + kColumns - 1) / kColumns;
    constexpr int kSidewaysRows =
        (Game::DailyPanel::DAYS + kSidewaysColumns - 1) / kSidewaysColumns;
    constexpr float kGridTop = -270.f;
    // The space above the grid, then the rows with their gaps, then a margin. Five rows would come
    // to 270 + 5 * 162 + 50 = 1130.
    auto height = [&](int rows) { return -kGridTop + rows * (kCell.y + kGap) + 50.f; };
    // There is no gap after the last column, and 50 units of margin stand on either side: six
    // columns make 6 * 152 - 12 + 100 = 1000, ten make 1608.
    auto width = [&](int columns) { return columns * (kCell.x + kGap) - kGap + 100.f; };
    auto& card = DimmedCard(panel.sceneObject(), {width(kColumns), height(kRows)}, 40.f,
                            Vector2{width(kSidewaysColumns), height(kSidewaysRows)});
    Label("Title", card, {kTop, {0.f, -70.f}, {700.f, 120.f}}, engine::Tr("daily.puzzle"), 84.f,
          Palette::TextPrimary, true);
    panel.streakText = &Label("Streak", card, {kTop, {0.f, -192.f}, {760.f, 60.f}}, "", 40.f,
                              Palette::TextSecondary, false);
    auto& close = IconButton("Close", card, {kTopRight, {-30.f, -30.f}, {140.f, 140.f}},
                             N::IconClose, Palette::ButtonQuiet, Palette::Icon);
    close.onClick.Subscribe(&panel, &Game::DailyPanel::OnClickClose);
    engine::KeyShortcut::Add(close.sceneObject(), {{engine::Key::Escape}});

    // The width is the card's without its two margins. The height can be zero because the tiles
    // are placed downwards from the top edge and don't depend on it.
    auto& days = Node("Days", card, {kTop, {0.f, kGridTop}, {width(kColumns) - 100.f, 0.f}});
    Sideways(days, {kTop, {0.f, kGridTop}, {width(kSidewaysColumns) - 100.f, 0.f}});
    // Day `i` fills rows from the left, with x measured from the middle of the grid to the middle
    // of the cell. In six columns the first cell is at -450 + 70 = -380, so day 7 is in row 1,
    // column 1, at (-228, -162). In ten columns the first is at -684 and the same day is in row 0,
    // column 7, at (380, 0).
    auto place = [&](int i, int columns) {
        const int row = i / columns, column = i % columns;
        const float left = -((columns * (kCell.x + kGap) - kGap) / 2.f) + kCell.x / 2.f;
        return Place{kTop, {left + column * (kCell.x + kGap), -row * (kCell.y + kGap)}, kCell};
    };
    for (int i = 0; i < Game::DailyPanel::DAYS; ++i) {
        const std::string name = "Day" + std::to_string(i);
        auto& object = Node(name.c_str(), days, place(i, kColumns));
        // The same tile holds both placements, so turning the screen moves the days without
        // building them again.
        Sideways(object, place(i, kSidewaysColumns));
        // Today stands out with the accent edge the level select gives the
        // level being played.
        if (i == 0)
            AddImage(Stretched("Today", object, -7.f, -7.f, -7.f, -7.f), N::Card,
                     Palette::ButtonAccent, false);
        // Made after the accent card so that it covers it, leaving just the 7 units that stick out
        // on each side as the edge.
        auto& face = Stretched("Face", object);
        auto& image = AddImage(face, N::Card, Palette::LevelTile);
        auto& button = face.AddComponent<engine::Button>();
        button.SetImage(&image);
        auto& tile = face.AddComponent<Game::DailyDayTile>();
        // The tile's index is also its age in days, which is what puts today at the top left.
        tile.daysAgo = i;
        tile.panel = &panel;
        tile.dateText = &Label("Date", face, {kTop, {0.f, -14.f}, {132.f, 70.f}}, "", 36.f,
                               Palette::TextPrimary, true);
        tile.dateText->SetWrap(false);
        auto& stars = Node("Stars", face, {kBottom, {0.f, 18.f}, {126.f, 38.f}});
        for (int k = 0; k < 3; ++k) {
            // Centres at -40, 0 and 40 with stars 38 wide: 2 units between neighbours, 118 in all,
            // inside the row's 126.
            auto& star = Node("Star", stars, {kCentre, {(k - 1) * 40.f, 0.f}, {38.f, 38.f}});
            tile.stars[static_cast<std::size_t>(k)] =
                &AddImage(star, N::StarEmpty, engine::Color::White(), false);
        }
        // The filled star goes first and the empty one second, the order the level tiles are given
        // too.
        tile.starSprites = {Sprite(N::StarFilled), Sprite(N::StarEmpty)};
    }
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

} // namespace

// Expects the play screen to be built already, since its parts are looked up by path. The code,
// endless and daily panels come first because the handlers of the "More levels" card hold
// references to them.
PlayMorePanels BuildPlayMore(SceneObject& ui, Game::GamePlayPanel& play) {
    Game::CodePanel& code = BuildCodePanel(ui);
    Game::EndlessPanel& endless = BuildEndlessPanel(ui);
    Game::EndlessPanel::SetShared(&endless);
    Game::DailyPanel& days = BuildDailyPanel(ui);
    // Without a daily chip in the header this is skipped, and the card's own "Daily" entry still
    // leads to the recent days.
    if (SceneObject* chip = play.sceneObject().Find("LevelPanel/Daily"))
        if (auto* button = chip->GetComponent<Game::DailyButton>()) button->pastDays = &days;
    ui.AddComponent<Game::CodePanel::LaunchNotice>().panel = &code;

    // The choice, a card of three entries.
    auto& more = HiddenPanel<Game::PlayMorePanel>("PlayMorePanel", ui);
    auto& card = DimmedCard(more.sceneObject(), {860.f, 860.f}, 60.f);
    TitleAndClose(card, 860.f, engine::Tr("more.title"))
        .onClick.Subscribe(&more, &Game::PlayMorePanel::OnClickClose);
    // Captures the card by reference, which is fine only because it is called before this function
    // returns. Entries stand 180 apart, 150 of button and 30 of gap.
    auto entry = [&card](const char* name, const char* caption, float y) -> engine::Button& {
        return CaptionButton(name, card, {kTop, {0.f, y}, {640.f, 150.f}}, engine::Tr(caption),
                             56.f, Palette::ButtonQuiet, Palette::TextPrimary);
    };
    engine::Button& daily = entry("Daily", "daily.puzzle", -240.f);
    engine::Button& endlessEntry = entry("Endless", "endless.title", -420.f);
    engine::Button& codeEntry = entry("PlayCode", "code.title", -600.f);
    // The click handlers outlive this function, so they carry copies of these references and test
    // them before use.
    engine::Ref<ShowHidable> self(&more);
    // Makes a click handler that hides the "More levels" card if it is showing, then shows `next`
    // unless it is up already. It also serves the entry that opens the card itself: the card is
    // hidden then, so only the second step acts.
    auto leaveFor = [self](engine::Ref<ShowHidable> next) {
        return [self, next] {
            if (self && self->Showing()) self->Hide(true, {});
            if (next && !next->Showing()) next->Show(true, {});
        };
    };
    daily.onClick.Subscribe(leaveFor(&days));
    endlessEntry.onClick.Subscribe(leaveFor(&endless));
    codeEntry.onClick.Subscribe(leaveFor(&code));
    AddPanelAnimator(more, Motion::Pop, &card);

    // Its entry in the "more" area, beside "Rate us" where the store link
    // stands, and "Share" for the level in play: one row. With three
    // entries the row reaches over the star total, which steps aside while
    // the area is open, as the header's buttons do.
    SceneObject* area = play.sceneObject().Find("LevelPanel/MoreContent");
    // Without the area the row is left out, but the panels above are built and returned all the
    // same.
    if (area) {
        constexpr float kGap = 14.f, kHeight = 140.f;
        auto* areaRect = area->GetComponent<engine::RectTransform>();
        SceneObject* rate = area->Find("Favorite");
        // "Rate us" decides the layout: three entries of 220 with four gaps of 14 make 716, two of
        // 280 with three gaps make 602.
        const int entries = rate ? 3 : 2;
        const float entryWidth = entries == 3 ? 220.f : 280.f;
        areaRect->sizeDelta.x = entries * entryWidth + (entries + 1) * kGap;
        // Held sideways the same row, from the same corner.
        Sideways(*area, {kTopRight, {-196.f, -40.f}, {areaRect->sizeDelta.x, 0.f}},
                 engine::OrientationLayout::Keep::Height);
        // The middle of slot `i`, measured from the middle of the area: -234, 0 and 234 for three
        // entries, -147 and 147 for two. It reads the area's width, so that must be set first.
        auto at = [&](int i) {
            return -areaRect->sizeDelta.x / 2.f + kGap + entryWidth / 2.f +
                   static_cast<float>(i) * (entryWidth + kGap);
        };
        auto entryAt = [&](const char* name, const char* caption, int i) -> engine::Button& {
            auto& button =
                CaptionButton(name, *area, {kTop, {at(i), 0.f}, {entryWidth, kHeight}}, caption,
                              kMoreAreaFont, Palette::ButtonQuiet, Palette::TextPrimary);
            // Each entry starts transparent and lets presses through, so a closed area neither
            // shows it nor catches a touch meant for something else.
            auto& group = button.sceneObject().AddComponent<engine::CanvasGroup>();
            group.SetAlpha(0.f);
            group.SetBlocksRaycasts(false);
            return button;
        };
        if (rate) {
            // The existing button is only widened and moved to the first slot; its height and
            // vertical position stay as they were.
            auto* rateRect = rate->GetComponent<engine::RectTransform>();
            rateRect->sizeDelta.x = entryWidth;
            rateRect->anchoredPosition.x = at(0);
            if (SceneObject* stars = play.sceneObject().Find("LevelPanel/StarTotal"))
                if (auto* reveal = area->GetComponent<RevealWithHeight>())
                    reveal->covered.emplace_back(&stars->AddComponent<engine::CanvasGroup>());
        }
        // Counted from the end, so the order holds with or without "Rate us": slots 1 and 2 of
        // three, or 0 and 1 of two.
        auto& button = entryAt("MoreLevels", "more.title", entries - 2);
        button.onClick.Subscribe(leaveFor(&more));
        // It closes the area it stands in (it can only be pressed while open).
        button.onClick.Subscribe(&play, &Game::GamePlayPanel::OnClickMore);
        // Share keeps the area open, its caption saying "Copied".
        auto& share = entryAt("Share", Game::ShareButton::CAPTION, entries - 1);
        share.sceneObject().AddComponent<Game::ShareButton>();
        // Relies on the caption being the button's first child, so a change to how caption buttons
        // are put together must keep that order.
        auto* shareText = share.sceneObject().child(0).GetComponent<engine::Text>();
        shareText->SetWrap(false);
    }
    return {&code, &endless};
}

} // namespace scenes::main_scene
