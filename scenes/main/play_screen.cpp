#include "engine/text/catalogue.h"
#include "scenes/main/screens.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"
#include "scenes/art/library.h"
#include "scenes/main_scene.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/daily_button.h"
#include "screens/game_play_panel.h"
#include "screens/hint_text.h"
#include "screens/level_note.h"
#include "screens/moves_text.h"
#include "screens/reveal_with_height.h"
#include "screens/scene_fields.h"
#include "screens/sideways_column.h"
#include "screens/star_text.h"
#include "screens/step_button.h"
#include "services/favorite_button.h"
#include "services/rating_button.h"
#include "services/scene_fields.h"
#include "services/sound_button.h"

namespace scenes::main_scene {

using engine::SceneObject;
using engine::Vector2;
using namespace kit;
namespace N = Art::SpriteNames;

namespace {

// Held sideways the play screen is a column along the right edge of the
// scene's band, beside the board, its rows spread over the height with even
// gaps: the "more" button (its area opens to the left of it, as upright),
// the star total and the touches made, the title row, the first-run guide's
// line while it shows, and the tools in two rows of three.
constexpr Vector2 kToolSize{156.f, 156.f};
constexpr Vector2 kToolCaptionSize{200.f, 56.f};
constexpr float kToolY = 84.f, kToolCaptionY = 26.f;
constexpr float kSidewaysToolStep = 240.f;
// A row of tools sideways: the buttons, and their captions just below.
constexpr float kSidewaysCaptionTop = kToolSize.y + 2.f;
constexpr float kSidewaysToolRow = kSidewaysCaptionTop + kToolCaptionSize.y;

using Members = std::vector<SidewaysColumn::Member>;

Members& operator<<(Members& row, SidewaysColumn::Member member) {
    row.push_back(member);
    return row;
}
SidewaysColumn::Member At(SceneObject& object, float top = 0.f) {
    return {object.GetComponent<engine::RectTransform>(), top};
}

// The tool at `column` of a row when held sideways; its button and caption
// join `row`.
engine::Button& ToolButton(SceneObject& bar, const char* name, float x, Members& row, int column,
                           std::string_view icon, const char* caption /* its key */, bool accent,
                           engine::Text** captionOut = nullptr) {
    auto& button = IconButton(name, bar, {kBottom, {x, kToolY}, kToolSize}, icon,
                              accent ? Palette::ButtonAccent : Palette::ButtonQuiet,
                              accent ? Palette::IconOnAccent : Palette::Icon);
    auto& label = Label((std::string(name) + "Caption").c_str(), bar,
                        {kBottom, {x, kToolCaptionY}, kToolCaptionSize}, engine::Tr(caption), 36.f,
                        accent ? Palette::Star : Palette::TextSecondary, true);
    const float sx = (static_cast<float>(column) - 1.f) * kSidewaysToolStep;
    Sideways(button.sceneObject(), {kTop, {sx, 0.f}, kToolSize});
    Sideways(label.sceneObject(), {kTop, {sx, -kSidewaysCaptionTop}, kToolCaptionSize});
    row << At(button.sceneObject()) << At(label.sceneObject(), kSidewaysCaptionTop);
    if (captionOut) *captionOut = &label;
    return button;
}

} // namespace

void KeepToSidewaysBand(SceneObject& panelObject) {
    SidewaysSpan(panelObject,
                 engine::RectPlacement::Span({0.5f, 0.f}, {0.5f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f},
                                             {kMainSidewaysBandWidth, 0.f}));
}

Game::GamePlayPanel& BuildPlayPanel(SceneObject& ui, SceneObject& levelPanelBottom) {
    auto& panel = HiddenPanel<Game::GamePlayPanel>("GamePlayPanel", ui);
    auto& object = panel.sceneObject();
    KeepToSidewaysBand(object);

    // The header: from the top of the screen down to the board, fitted on
    // the first frame; the title row stands on its lower edge.
    auto& header = SceneObject::Create("LevelPanel", &object);
    auto& headerRect = header.AddComponent<engine::RectTransform>();
    headerRect.anchorMin = {0.f, 1.f};
    headerRect.anchorMax = {1.f, 1.f};
    headerRect.pivot = {0.5f, 1.f};
    headerRect.sizeDelta = {0.f, 460.f};
    // Sideways: the whole height of the right edge.
    SidewaysSpan(header, engine::RectPlacement::Span({1.f, 0.f}, {1.f, 1.f}, {1.f, 1.f}, {0.f, 0.f},
                                                     {kMainSidePanelWidth, 0.f}));

    auto& stars = StarTotal(header, {kTopLeft, {40.f, -48.f}, {250.f, 112.f}});
    Sideways(stars, {kTopLeft, {40.f, -186.f}, {250.f, 112.f}});

    // Today's daily puzzle, one press away: between the star total and the
    // header's round buttons (sideways, the row left of them). Its caption
    // carries the streak on a second line, and a check shows once today's
    // is solved.
    auto& daily =
        CaptionButton("Daily", header, {kTopLeft, {306.f, -40.f}, {266.f, 140.f}},
                      engine::Tr("daily.short"), 44.f, Palette::ButtonQuiet, Palette::TextPrimary);
    Sideways(daily.sceneObject(), {kTopLeft, {40.f, -40.f}, {382.f, 140.f}});
    // One line, set smaller as the streak grows, beside the check when it shows.
    auto* dailyText = daily.sceneObject().child(0).GetComponent<engine::Text>();
    dailyText->SetWrap(false);
    dailyText->SetMinFontSize(28.f);
    auto& done = Node("Done", daily.sceneObject(), {kLeft, {22.f, 0.f}, {56.f, 56.f}});
    AddImage(done, N::IconCheck, Palette::Star, false);
    daily.sceneObject().AddComponent<Game::DailyButton>().doneMark = &done;

    auto& previous = IconButton("Previous", header, {kBottomLeft, {56.f, 24.f}, {150.f, 150.f}},
                                N::IconPrevious, Palette::ButtonQuiet, Palette::Icon);
    auto& title = Label("LevelTitle", header, {kBottom, {0.f, 24.f}, {600.f, 150.f}},
                        engine::Tr("play.level", {{"level", 1}}), 92.f, Palette::TextPrimary, true);
    // A long title (a day's date, an endless level) sets smaller rather than wrap.
    title.SetMinFontSize(52.f);
    // What replays the level, just under the title: an endless run's seed.
    auto& note = Label("LevelNote", header, {kBottom, {0.f, 2.f}, {600.f, 40.f}}, "", 32.f,
                       Palette::TextSecondary, false);
    note.sceneObject().AddComponent<LevelNote>();
    Sideways(note.sceneObject(), {kTop, {0.f, -444.f}, {540.f, 36.f}});
    auto& next = IconButton("Next", header, {kBottomRight, {-56.f, 24.f}, {150.f, 150.f}},
                            N::IconNext, Palette::ButtonQuiet, Palette::Icon);
    // The touches made and the level's best, just above the title.
    auto& moves = Label("Moves", header, {kBottom, {0.f, 170.f}, {600.f, 60.f}}, "", 44.f,
                        Palette::TextSecondary, true);
    moves.sceneObject().AddComponent<MovesText>();
    Sideways(previous.sceneObject(), {kTopLeft, {40.f, -310.f}, {150.f, 150.f}});
    Sideways(title.sceneObject(), {kTop, {0.f, -310.f}, {540.f, 150.f}});
    Sideways(next.sceneObject(), {kTopRight, {-40.f, -310.f}, {150.f, 150.f}});
    Sideways(moves.sceneObject(), {kTopRight, {-40.f, -212.f}, {560.f, 60.f}});

    // The more button and its area come last, so the open area lies over
    // what is under it. It opens as a row beside the button, between the
    // star total and the button, clear of the title row below.
    auto& more = IconButton("More", header, {kTopRight, {-40.f, -40.f}, {140.f, 140.f}},
                            N::IconMore, Palette::ButtonQuiet, Palette::Icon);
    more.onClick.Subscribe(&panel, &Game::GamePlayPanel::OnClickMore);
    // The collapsible area: closed at first. A leaderboard entry would only
    // be offered with a leaderboard service to answer it, and there is none.
    constexpr float kEntryHeight = 140.f;
    auto& moreContent = Node("MoreContent", header, {kTopRight, {-196.f, -40.f}, {300.f, 0.f}});
    // Sideways where they are upright; the column sets their height on the
    // screen, the area its own height as it opens.
    Sideways(more.sceneObject(), {kTopRight, {-40.f, -40.f}, {140.f, 140.f}});
    Sideways(moreContent, {kTopRight, {-196.f, -40.f}, {300.f, 0.f}},
             engine::OrientationLayout::Keep::Height);
    auto& reveal = moreContent.AddComponent<RevealWithHeight>();
    reveal.backing = &AddImage(moreContent, N::Card, Palette::PanelHeader);
    reveal.covered.emplace_back(&daily.sceneObject().AddComponent<engine::CanvasGroup>());
    // "Rate us" only where the game has a store page to rate it on.
    if (RatingButton::StoreAvailable()) {
        auto& rate = CaptionButton(
            "Favorite", moreContent, {kTop, {0.f, 0.f}, {300.f, kEntryHeight}},
            engine::Tr("more.rate_us"), kMoreAreaFont, Palette::ButtonQuiet, Palette::TextPrimary);
        auto& group = rate.sceneObject().AddComponent<engine::CanvasGroup>();
        group.SetAlpha(0.f);
        group.SetBlocksRaycasts(false);
        rate.sceneObject().AddComponent<FavoriteButton>();
    }
    const float moreHeight = kEntryHeight;

    // The tools along the bottom.
    auto& bar = SceneObject::Create("BottomBar", &object);
    auto& barRect = bar.AddComponent<engine::RectTransform>();
    barRect.anchorMin = {0.f, 0.f};
    barRect.anchorMax = {1.f, 0.f};
    barRect.pivot = {0.5f, 0.f};
    barRect.sizeDelta = {0.f, 300.f};
    // Sideways: the whole height of the right edge, as the header.
    SidewaysSpan(bar, engine::RectPlacement::Span({1.f, 0.f}, {1.f, 1.f}, {1.f, 1.f}, {0.f, 0.f},
                                                  {kMainSidePanelWidth, 0.f}));
    constexpr float kStep = 174.f;
    Members upper, lower;
    auto& undo = ToolButton(bar, "Undo", -2.5f * kStep, upper, 0, N::IconUndo, "play.undo", false);
    auto& redo = ToolButton(bar, "Redo", -1.5f * kStep, upper, 1, N::IconRedo, "play.redo", false);
    auto& restart =
        ToolButton(bar, "Restart", -0.5f * kStep, upper, 2, N::IconRestart, "play.restart", false);
    undo.sceneObject().AddComponent<Game::StepButton>().step = Game::StepButton::Step::Undo;
    redo.sceneObject().AddComponent<Game::StepButton>().step = Game::StepButton::Step::Redo;
    restart.sceneObject().AddComponent<Game::StepButton>().step = Game::StepButton::Step::Restart;
    engine::Text* hintCaption = nullptr;
    auto& hint = ToolButton(bar, "Hint", 0.5f * kStep, lower, 0, N::IconHint, "play.hint", true,
                            &hintCaption);
    auto& levels =
        ToolButton(bar, "Levels", 1.5f * kStep, lower, 1, N::IconLevels, "levels.title", false);
    auto& sound =
        ToolButton(bar, "Sound", 2.5f * kStep, lower, 2, N::IconSoundOn, "settings.sound", false);
    undo.onClick.Subscribe(&panel, &Game::GamePlayPanel::OnClickUndo);
    redo.onClick.Subscribe(&panel, &Game::GamePlayPanel::OnClickRedo);
    restart.onClick.Subscribe(&panel, &Game::GamePlayPanel::OnClickRestart);
    hint.onClick.Subscribe(&panel, &Game::GamePlayPanel::OnClickHint);
    levels.onClick.Subscribe(&panel, &Game::GamePlayPanel::OnClickLevels);
    using engine::Key;
    using engine::KeyShortcut;
    KeyShortcut::Add(undo.sceneObject(), {{Key::U}, {Key::Z, engine::KeyModifiers::Ctrl}});
    KeyShortcut::Add(restart.sceneObject(), {{Key::R}});
    KeyShortcut::Add(hint.sceneObject(), {{Key::H}});
    KeyShortcut::Add(levels.sceneObject(), {{Key::L}});
    KeyShortcut::Add(sound.sceneObject(), {{Key::M}});

    // Hints never run out, and the caption needs no mark to say so: a ">"
    // after it read as a stray key.
    auto& hintText = hintCaption->sceneObject().AddComponent<HintText>();
    engine::SceneFields<HintText>::Wire(hintText, hintCaption);
    engine::SceneFields<HintText>::SetAffixes(hintText, engine::Tr("play.hint"), "");
    engine::SceneFields<HintText>::SetMark(hintText, "");

    // The sound switch shows its state on the icon.
    engine::Image* soundIcon = sound.sceneObject().child(0).GetComponent<engine::Image>();
    sound.SetImage(soundIcon);
    auto& soundButton = sound.sceneObject().AddComponent<SoundButton>();
    engine::SceneFields<SoundButton>::SetSprites(soundButton, Sprite(N::IconSoundOn),
                                                 Sprite(N::IconSoundOff));

    engine::SceneFields<Game::GamePlayPanel>::Wire(
        panel, {&previous, &next, &title, &headerRect, &levelPanelBottom,
                moreContent.GetComponent<engine::RectTransform>(), moreHeight, &more});
    // The column's rows, top to bottom; the guide's line joins them between
    // the title row and the tools (AddGuideToSidewaysColumn).
    auto& column = object.AddComponent<SidewaysColumn>();
    using Column = engine::SceneFields<SidewaysColumn>;
    Column::SetFrame(column, &headerRect);
    Members top, counts, titleRow;
    Column::AddRow(
        column, top << At(daily.sceneObject()) << At(more.sceneObject()) << At(moreContent), 140.f);
    Column::AddRow(column, counts << At(stars) << At(moves.sceneObject(), 26.f), 112.f);
    // The seed line hangs just under the title, within the row.
    Column::AddRow(column,
                   titleRow << At(previous.sceneObject()) << At(title.sceneObject())
                            << At(next.sceneObject()) << At(note.sceneObject(), 142.f),
                   178.f);
    Column::AddRow(column, upper, kSidewaysToolRow);
    Column::AddRow(column, lower, kSidewaysToolRow);

    AddPanelAnimator(panel, Motion::Fade);
    return panel;
}

void AddGuideToSidewaysColumn(Game::GamePlayPanel& play, TutorialPanel& guide) {
    auto* column = play.GetComponent<SidewaysColumn>();
    engine::SceneObject* strip = guide.sceneObject().Find("Strip");
    if (!column || !strip) return;
    // The strip holds its close button within its height.
    engine::SceneFields<SidewaysColumn>::InsertRow(*column, 3, {At(*strip)}, kGuideSidewaysHeight,
                                                   &guide.sceneObject());
}

engine::Button* HeaderIconButton(Game::GamePlayPanel& play, const char* name, std::string_view icon,
                                 float fromRight) {
    SceneObject* header = play.sceneObject().Find("LevelPanel");
    if (!header) return nullptr;
    const Place place{kTopRight, {-fromRight, -40.f}, {140.f, 140.f}};
    auto& button = IconButton(name, *header, place, icon, Palette::ButtonQuiet, Palette::Icon);
    if (SceneObject* more = header->Find("More"))
        button.sceneObject().SetSiblingIndex(more->GetSiblingIndex());
    // Held sideways it stays in the column's top row, beside "more" (the
    // column sets its height; the turn back restores its place).
    Sideways(button.sceneObject(), place);
    if (auto* column = play.GetComponent<SidewaysColumn>())
        engine::SceneFields<SidewaysColumn>::AddToRow(
            *column, 0, {button.sceneObject().GetComponent<engine::RectTransform>(), 0.f});
    // The open "more" area lies over it: it steps aside meanwhile.
    if (SceneObject* area = header->Find("MoreContent"))
        if (auto* reveal = area->GetComponent<RevealWithHeight>())
            reveal->covered.emplace_back(&button.sceneObject().AddComponent<engine::CanvasGroup>());
    return &button;
}

} // namespace scenes::main_scene
