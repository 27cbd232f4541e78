#include "scenes/main_scene.h"

#include "scenes/editor_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "board/game_board.h"
#include "board/input_manager.h"
#include "board/piece.h"
#include "board/scene_fields.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/gradient.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "levels/level_manager.h"
#include "levels/player.h"
#include "levels/scene_fields.h"
#include "scenes/art/board_art.h"
#include "scenes/art/library.h"
#include "scenes/board_templates.h"
#include "scenes/palette.h"
#include "scenes/tutorial_guide.h"
#include "scenes/ui_kit.h"
#include "screens/scene_fields.h"
#include "screens/star_text.h"
#include "services/favorite_button.h"
#include "services/leadersboard_button.h"
#include "services/scene_fields.h"
#include "support/constants.h"
#include "support/fitting_scene_fields.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using namespace kit;
namespace N = Art::SpriteNames;

// ---- the world --------------------------------------------------------------

// Half the board's extent in world units: columns of cells stand √3·h apart
// and a cell's corners reach 2h/√3 beyond its centre; the centre column
// holds 2·cycles − 1 cells of height 2h.
Vector2 BoardHalfExtents() {
    const float h = kMainCenterHeight;
    const float columns = static_cast<float>(kMainCycles - 1);
    return {columns * std::sqrt(3.f) * h + 2.f * h / std::sqrt(3.f), (2.f * kMainCycles - 1.f) * h};
}

engine::Camera& BuildCamera() {
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    const float height = static_cast<float>(std::max(1, engine::Screen::height()));
    const float aspect = width / height;
    // The game's world width fits the portrait screen's width; on a wide
    // screen the height decides, leaving room for the header and the tools.
    const float size =
        std::max(Constants::WORLD_SIZE * 0.5f / aspect, BoardHalfExtents().y * 1.75f);
    auto& object = SceneObject::Create("Main Camera");
    // The header above the board is taller than the tool bar below it, so
    // the board sits a little below the middle of the screen.
    object.transform().SetLocalPosition({0.f, size * 0.05f, -10.f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(size);
    camera.SetBackgroundColor(Palette::BackgroundMiddle);

    // The backdrop: the palette's gradient, stretched to cover the view.
    auto& background = SceneObject::Create("Background");
    background.transform().SetLocalPosition({0.f, size * 0.05f, 5.f});
    background.AddComponent<engine::SpriteRenderer>().SetSortingOrder(-100);
    engine::SceneFields<GradientSpriteRenderer>::SetGradient(
        background.AddComponent<GradientSpriteRenderer>(), Palette::BackgroundGradient());
    engine::SceneFields<SpriteRenderReSizer>::SetWorldRelSize(
        background.AddComponent<SpriteRenderReSizer>(), {2.05f * size * aspect, 2.05f * size});
    return camera;
}

GameBoard& BuildBoard() {
    auto& object = SceneObject::Create("GameBoard");
    auto& board = object.AddComponent<GameBoard>();
    engine::SceneFields<Board>::SetBoardTileTemplate(board, BoardTileTemplate(kMainCenterHeight));
    engine::SceneFields<Board>::SetCycles(board, kMainCycles);
    engine::SceneFields<Board>::SetCenterHeight(board, kMainCenterHeight);
    engine::SceneFields<GameBoard>::SetPieceTemplate(board, PieceTemplate(kMainCenterHeight));
    engine::SceneFields<GameBoard>::SetClickClip(board, engine::ClipSynth::Click());
    engine::SceneFields<GameBoard>::SetSuccessClip(board, engine::ClipSynth::Success());
    return board;
}

// ---- small scene components -------------------------------------------------

// Marks the hint piece wherever the player is looking: its tile lights up
// and a ring breathes around the piece. Every hint gets it, the first-run
// tutorial's included.
class HintGlow : public engine::Component {
public:
    engine::Ref<GameBoard> board;
    engine::Ref<engine::SpriteRenderer> lit;
    engine::Ref<engine::SpriteRenderer> ring;

    void Dump(nlohmann::json& entry) const override {
        entry["hintGlow"] = _on ? nlohmann::json{{"x", _at.x}, {"y", _at.y}} : nlohmann::json();
    }

protected:
    void LateUpdate() override {
        Piece* piece = board ? board->HintingPiece() : nullptr;
        Tile* tile = piece ? piece->Holder() : nullptr;
        _on = tile != nullptr;
        if (lit) lit->SetEnabled(_on);
        if (ring) ring->SetEnabled(_on);
        if (!tile) {
            _time = 0.f;
            return;
        }
        _at = tile->Coordinate();
        _time += engine::Time::DeltaTime();
        const Vector3 at = tile->transform().position();
        // Nearer than the tiles; the sorting orders put the lit tile under
        // the pieces and the ring over them.
        transform().SetPosition({at.x, at.y, at.z - 0.01f});
        const float breath = 0.5f + 0.5f * std::sin(_time * 2.f * engine::kPi * 1.2f);
        if (lit) {
            engine::Color c = Palette::TileHighlight;
            c.a = 0.5f + 0.3f * breath;
            lit->SetColor(c);
        }
        if (ring) {
            const float s = 1.f + 0.08f * breath;
            ring->transform().SetLocalScale({s, s, 1.f});
        }
    }

private:
    float _time = 0.f;
    bool _on = false;
    engine::Vector2Int _at;
};

engine::SpriteRenderer& GlowLayer(SceneObject& parent, const char* name, std::string_view sprite,
                                  Vector2 size, int sortingOrder, engine::Color color) {
    auto& object = SceneObject::Create(name, &parent);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Sprite(sprite));
    renderer.SetSize(size);
    renderer.SetSortingOrder(sortingOrder);
    renderer.SetColor(color);
    renderer.SetEnabled(false);
    return renderer;
}

void BuildHintGlow(GameBoard& board) {
    auto& object = SceneObject::Create("HintGlow");
    auto& glow = object.AddComponent<HintGlow>();
    glow.board = &board;
    const float h = kMainCenterHeight;
    glow.lit = &GlowLayer(object, "Lit", N::HexTile,
                          {Art::kTileWidth / Art::kBoardPixelsPerUnit * h,
                           Art::kTileHeight / Art::kBoardPixelsPerUnit * h},
                          kTileSortingOrder, Palette::TileHighlight);
    // Around the piece's disc (its radius is kPieceFill of h), above the
    // raised hint piece.
    const float ring = 2.f * h * Art::kPieceFill * 1.45f;
    glow.ring = &GlowLayer(object, "Ring", N::Ring, {ring, ring}, kPieceSortingOrder + 2,
                           Palette::TextPrimary);
}

// Fades the entries of the collapsible "more" area in as its height reaches
// them, and its backing in and out with the area; a half-shown entry does
// not take the pointer.
class RevealWithHeight : public engine::Component {
public:
    engine::Ref<engine::Image> backing;

protected:
    void LateUpdate() override {
        auto* own = GetComponent<engine::RectTransform>();
        if (!own) return;
        const float height = own->rectSize().y;
        if (backing) backing->SetEnabled(height > 24.f);
        for (const auto& child : sceneObject().children()) {
            auto* rect = child->GetComponent<engine::RectTransform>();
            auto* group = child->GetComponent<engine::CanvasGroup>();
            if (!rect || !group) continue;
            // Entries hang from the top: the area covers an entry once its
            // height passes the entry's lower edge.
            const float top = -rect->anchoredPosition.y;
            const float size = rect->rectSize().y;
            const float shown = std::clamp((height - top) / size, 0.f, 1.f);
            group->SetAlpha(shown);
            group->SetBlocksRaycasts(shown >= 1.f);
        }
    }
};

// ---- the play screen --------------------------------------------------------

engine::Button& ToolButton(SceneObject& bar, const char* name, float x, std::string_view icon,
                           const char* caption, bool accent, engine::Text** captionOut = nullptr) {
    auto& button = IconButton(name, bar, {kBottom, {x, 84.f}, {168.f, 168.f}}, icon,
                              accent ? Palette::ButtonAccent : Palette::ButtonQuiet,
                              accent ? Palette::IconOnAccent : Palette::Icon);
    auto& label =
        Label((std::string(name) + "Caption").c_str(), bar, {kBottom, {x, 26.f}, {200.f, 56.f}},
              caption, 36.f, accent ? Palette::Star : Palette::TextSecondary, true);
    if (captionOut) *captionOut = &label;
    return button;
}

// A screen-sized panel, hidden until the game shows it.
template <class PanelT>
PanelT& HiddenPanel(const char* name, SceneObject& ui) {
    auto& object = Stretched(name, ui);
    object.SetActive(false);
    return object.AddComponent<PanelT>();
}

Game::GamePlayPanel& BuildPlayPanel(SceneObject& ui, SceneObject& levelPanelBottom) {
    auto& panel = HiddenPanel<Game::GamePlayPanel>("GamePlayPanel", ui);
    auto& object = panel.sceneObject();

    // The header: from the top of the screen down to the board, fitted on
    // the first frame; the title row stands on its lower edge.
    auto& header = SceneObject::Create("LevelPanel", &object);
    auto& headerRect = header.AddComponent<engine::RectTransform>();
    headerRect.anchorMin = {0.f, 1.f};
    headerRect.anchorMax = {1.f, 1.f};
    headerRect.pivot = {0.5f, 1.f};
    headerRect.sizeDelta = {0.f, 460.f};

    auto& stars = Node("StarTotal", header, {kTopLeft, {40.f, -48.f}, {250.f, 112.f}});
    AddImage(stars, N::Pill, Palette::ButtonQuiet, false);
    auto& starIcon = Node("Icon", stars, {kLeft, {22.f, 2.f}, {80.f, 80.f}});
    AddImage(starIcon, N::StarFilled, engine::Color::White(), false);
    auto& starCount = Node("Count", stars, {kLeft, {104.f, 0.f}, {130.f, 90.f}});
    AddText(starCount, "0", 56.f, Palette::TextPrimary, true);
    starCount.AddComponent<StarText>();

    auto& previous = IconButton("Previous", header, {kBottomLeft, {56.f, 24.f}, {150.f, 150.f}},
                                N::IconPrevious, Palette::ButtonQuiet, Palette::Icon);
    auto& title = Label("LevelTitle", header, {kBottom, {0.f, 24.f}, {600.f, 150.f}}, "Level", 92.f,
                        Palette::TextPrimary, true);
    auto& next = IconButton("Next", header, {kBottomRight, {-56.f, 24.f}, {150.f, 150.f}},
                            N::IconNext, Palette::ButtonQuiet, Palette::Icon);

    // The more button and its area come last, so the open area lies over
    // the title row.
    auto& more = IconButton("More", header, {kTopRight, {-40.f, -40.f}, {130.f, 130.f}},
                            N::IconMore, Palette::ButtonQuiet, Palette::Icon);
    more.onClick.Subscribe(&panel, &Game::GamePlayPanel::OnClickMore);
    // The collapsible area under the more button: closed at first.
    constexpr float kEntryHeight = 120.f, kEntryGap = 16.f;
    auto& moreContent = Node("MoreContent", header, {kTopRight, {-40.f, -186.f}, {440.f, 0.f}});
    auto& reveal = moreContent.AddComponent<RevealWithHeight>();
    reveal.backing = &AddImage(moreContent, N::Card, Palette::PanelHeader);
    auto entry = [&](const char* name, const char* caption, int index) -> SceneObject& {
        auto& button = CaptionButton(
            name, moreContent,
            {kTop, {0.f, -(kEntryGap + index * (kEntryHeight + kEntryGap))}, {408.f, kEntryHeight}},
            caption, 42.f, Palette::ButtonQuiet, Palette::TextPrimary);
        auto& group = button.sceneObject().AddComponent<engine::CanvasGroup>();
        group.SetAlpha(0.f);
        group.SetBlocksRaycasts(false);
        return button.sceneObject();
    };
    entry("Favorite", "Rate us", 0).AddComponent<FavoriteButton>();
    entry("Leaderboard", "Leaderboard", 1).AddComponent<LeadersboardButton>();
    const float moreHeight = 2.f * kEntryHeight + 3.f * kEntryGap;

    // The tools along the bottom.
    auto& bar = SceneObject::Create("BottomBar", &object);
    auto& barRect = bar.AddComponent<engine::RectTransform>();
    barRect.anchorMin = {0.f, 0.f};
    barRect.anchorMax = {1.f, 0.f};
    barRect.pivot = {0.5f, 0.f};
    barRect.sizeDelta = {0.f, 300.f};
    constexpr float kStep = 204.f;
    auto& undo = ToolButton(bar, "Undo", -2.f * kStep, N::IconUndo, "Undo", false);
    auto& restart = ToolButton(bar, "Restart", -kStep, N::IconRestart, "Restart", false);
    engine::Text* hintCaption = nullptr;
    auto& hint = ToolButton(bar, "Hint", 0.f, N::IconHint, "Hint", true, &hintCaption);
    auto& levels = ToolButton(bar, "Levels", kStep, N::IconLevels, "Levels", false);
    auto& sound = ToolButton(bar, "Sound", 2.f * kStep, N::IconSoundOn, "Sound", false);
    undo.onClick.Subscribe(&panel, &Game::GamePlayPanel::OnClickUndo);
    restart.onClick.Subscribe(&panel, &Game::GamePlayPanel::OnClickRestart);
    hint.onClick.Subscribe(&panel, &Game::GamePlayPanel::OnClickHint);
    levels.onClick.Subscribe(&panel, &Game::GamePlayPanel::OnClickLevels);

    // Hints never run out: the caption reads "Hint >".
    auto& hintText = hintCaption->sceneObject().AddComponent<HintText>();
    engine::SceneFields<HintText>::Wire(hintText, hintCaption);
    engine::SceneFields<HintText>::SetAffixes(hintText, "Hint ", "");

    // The sound switch shows its state on the icon.
    engine::Image* soundIcon = sound.sceneObject().child(0).GetComponent<engine::Image>();
    sound.SetImage(soundIcon);
    auto& soundButton = sound.sceneObject().AddComponent<SoundButton>();
    engine::SceneFields<SoundButton>::SetSprites(soundButton, Sprite(N::IconSoundOn),
                                                 Sprite(N::IconSoundOff));

    engine::SceneFields<Game::GamePlayPanel>::Wire(
        panel, {&previous, &next, &title, &headerRect, &levelPanelBottom,
                moreContent.GetComponent<engine::RectTransform>(), moreHeight});
    AddPanelAnimator(panel, Motion::Fade);
    return panel;
}

// ---- the tutorial overlay ---------------------------------------------------

TutorialPanel& BuildTutorial(SceneObject& ui) {
    // Nothing here covers the board: the overlay has no backdrop, the
    // caption does not take the pointer, and the close button sits beside
    // it, clear of the board. The piece to touch is marked on the board
    // itself (HintGlow), as every hint is.
    auto& panel = HiddenPanel<TutorialPanel>("TutorialPanel", ui);
    auto& object = panel.sceneObject();

    auto& strip = Node("Strip", object, {kBottom, {0.f, 276.f}, {1000.f, 88.f}});
    AddImage(strip, N::Pill, Palette::PanelHeader, false);
    auto& caption =
        Label("Caption", strip, {kLeft, {40.f, 0.f}, {820.f, 90.f}}, TutorialGuide::kTouchCaption,
              40.f, Palette::TextPrimary, true, engine::TextAnchor::MiddleLeft);
    auto& close = IconButton("Close", strip, {kRight, {-4.f, 0.f}, {104.f, 104.f}}, N::IconClose,
                             Palette::ButtonQuiet, Palette::Icon);
    close.onClick.Subscribe(&panel, &TutorialPanel::Exit);

    auto& guide = object.AddComponent<TutorialGuide>();
    guide.caption = &caption;
    AddPanelAnimator(panel, Motion::Fade);
    return panel;
}

// ---- level complete and game over -------------------------------------------

SceneObject& DimmedCard(SceneObject& panelObject, Vector2 cardSize, float lift) {
    auto& dim = Stretched("Dim", panelObject);
    AddImage(dim, {}, Palette::Overlay);
    auto& card = Node("Card", panelObject, {kCentre, {0.f, lift}, cardSize});
    AddImage(card, N::Panel, Palette::Panel);
    return card;
}

Game::LevelCompletePanel& BuildLevelComplete(SceneObject& ui) {
    auto& panel = HiddenPanel<Game::LevelCompletePanel>("LevelCompletePanel", ui);
    auto& card = DimmedCard(panel.sceneObject(), {900.f, 860.f}, 60.f);
    Label("Heading", card, {kTop, {0.f, -64.f}, {800.f, 80.f}}, "Well done!", 52.f,
          Palette::TextSecondary, true);
    auto& title = Label("Title", card, {kTop, {0.f, -150.f}, {800.f, 140.f}}, "Level", 104.f,
                        Palette::TextPrimary, true);

    auto& row = Node("Stars", card, {kCentre, {0.f, -20.f}, {760.f, 280.f}});
    std::array<SceneObject*, 3> stars{};
    for (int i = 0; i < 3; ++i) {
        const bool middle = i == 1;
        const float side = middle ? 250.f : 200.f;
        auto& slot = Node(("Slot" + std::to_string(i)).c_str(), row,
                          {kCentre, {(i - 1) * 240.f, middle ? 34.f : 0.f}, {side, side}});
        AddImage(slot, N::StarEmpty, engine::Color::White(), false);
        auto& star = Stretched("Star", slot);
        AddImage(star, N::StarFilled, engine::Color::White(), false);
        star.AddComponent<PopIn>();
        star.SetActive(false);
        stars[static_cast<std::size_t>(i)] = &star;
    }

    auto& restart = IconButton("Restart", card, {kBottomLeft, {70.f, 64.f}, {170.f, 170.f}},
                               N::IconRestart, Palette::ButtonQuiet, Palette::Icon);
    restart.onClick.Subscribe(&panel, &Game::LevelCompletePanel::OnClickRestart);
    auto& next = CaptionButton("Next", card, {kBottomRight, {-70.f, 64.f}, {540.f, 170.f}}, "Next",
                               64.f, Palette::ButtonAccent, Palette::TextOnAccent);

    engine::SceneFields<Game::LevelCompletePanel>::Wire(panel, &title, stars, &next);
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

Game::GameOverPanel& BuildGameOver(SceneObject& ui) {
    auto& panel = HiddenPanel<Game::GameOverPanel>("GameOverPanel", ui);
    auto& card = DimmedCard(panel.sceneObject(), {900.f, 900.f}, 60.f);
    Label("Title", card, {kTop, {0.f, -80.f}, {800.f, 120.f}}, "Game Over", 92.f,
          Palette::TextPrimary, true);
    auto& score = Label("Score", card, {kTop, {0.f, -230.f}, {800.f, 160.f}}, "0", 140.f,
                        Palette::Star, true);
    auto& best = Label("Best", card, {kTop, {0.f, -380.f}, {800.f, 80.f}}, "BEST - 0", 52.f,
                       Palette::TextSecondary, true);

    auto& barObject = Node("ContinueBar", card, {kCentre, {0.f, -90.f}, {700.f, 56.f}});
    AddImage(barObject, N::Pill, Palette::PanelHeader, false);
    auto& fillObject = Stretched("Fill", barObject, 6.f, 6.f, 6.f, 6.f);
    auto& fill = AddImage(fillObject, N::White, Palette::ProgressBar, false);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto& bar = barObject.AddComponent<TimeOutProgressBar>();
    engine::SceneFields<TimeOutProgressBar>::Wire(bar, &fill, 5.f);
    barObject.SetActive(false);

    auto& restart = CaptionButton("Restart", card, {kBottom, {0.f, 70.f}, {520.f, 170.f}},
                                  "Restart", 64.f, Palette::ButtonAccent, Palette::TextOnAccent);
    restart.onClick.Subscribe(&panel, &Game::GameOverPanel::OnClickRestart);
    restart.sceneObject().SetActive(false);

    engine::SceneFields<Game::GameOverPanel>::Wire(panel, &bar, &restart, &score, &best);
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

// ---- level select -----------------------------------------------------------

constexpr Vector2 kLevelCell{160.f, 150.f};

engine::Template<LevelTileUI> LevelTileTemplate() {
    return engine::Template<LevelTileUI>([]() -> LevelTileUI& {
        auto& object = SceneObject::Create("LevelTile");
        object.AddComponent<engine::RectTransform>().sizeDelta = kLevelCell;
        AddImage(object, N::Card, Palette::LevelTile);
        object.AddComponent<engine::Button>();
        auto& tile = object.AddComponent<LevelTileUI>();
        auto& number = Label("Number", object, {kTop, {0.f, -14.f}, {150.f, 78.f}}, "", 56.f,
                             Palette::TextPrimary, true);
        auto& stars = Node("Stars", object, {kBottom, {0.f, 22.f}, {132.f, 40.f}});
        std::array<engine::Image*, 3> images{};
        for (int i = 0; i < 3; ++i) {
            auto& star = Node("Star", stars, {kCentre, {(i - 1) * 42.f, 0.f}, {40.f, 40.f}});
            images[static_cast<std::size_t>(i)] =
                &AddImage(star, N::StarEmpty, engine::Color::White(), false);
        }
        // A locked level is a plain dark card with a lock: its number and its
        // (empty) stars would only be noise.
        auto& lock = Stretched("Lock", object);
        AddImage(lock, N::Card, Palette::ButtonDisabled, false);
        auto& lockIcon = Node("Icon", lock, {kCentre, {0.f, 4.f}, {64.f, 64.f}});
        AddImage(lockIcon, N::IconLock, Palette::TextDisabled, false);
        engine::SceneFields<LevelTileUI>::Wire(tile, &number, &lock, images,
                                               {Sprite(N::StarFilled), Sprite(N::StarEmpty)});
        return tile;
    });
}

LevelsPanel& BuildLevelsPanel(SceneObject& ui) {
    auto& panel = HiddenPanel<LevelsPanel>("LevelsPanel", ui);
    auto& object = panel.sceneObject();
    // Opaque: the level select takes the whole screen, board included.
    AddImage(object, {}, Palette::BackgroundMiddle);

    auto& back = IconButton("Back", object, {kTopLeft, {40.f, -44.f}, {140.f, 140.f}}, N::IconBack,
                            Palette::ButtonQuiet, Palette::Icon);
    back.onClick.Subscribe(&panel, &LevelsPanel::Back);
    Label("Title", object, {kTop, {0.f, -56.f}, {560.f, 116.f}}, "Levels", 84.f,
          Palette::TextPrimary, true);
    auto& stars = Node("StarTotal", object, {kTopRight, {-40.f, -58.f}, {250.f, 112.f}});
    AddImage(stars, N::Pill, Palette::ButtonQuiet, false);
    auto& starIcon = Node("Icon", stars, {kLeft, {22.f, 2.f}, {80.f, 80.f}});
    AddImage(starIcon, N::StarFilled, engine::Color::White(), false);
    auto& starCount = Node("Count", stars, {kLeft, {104.f, 0.f}, {130.f, 90.f}});
    AddText(starCount, "0", 56.f, Palette::TextPrimary, true);
    starCount.AddComponent<StarText>();

    // Sixty levels in six columns of ten rows fit one portrait screen.
    auto& grid = SceneObject::Create("Grid", &object);
    auto& gridRect = grid.AddComponent<engine::RectTransform>();
    gridRect.anchorMin = {0.f, 1.f};
    gridRect.anchorMax = {1.f, 1.f};
    gridRect.pivot = {0.5f, 1.f};
    gridRect.anchoredPosition = {0.f, -230.f};
    gridRect.sizeDelta = {0.f, 1660.f};
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = kLevelCell;
    layout.cellSpacing = {12.f, 14.f};
    layout.columns = 6;

    engine::SceneFields<LevelsPanel>::Wire(panel, &layout, LevelTileTemplate());
    // The grid settles into place as the panel fades in.
    AddPanelAnimator(panel, Motion::Settle, &grid);
    return panel;
}

} // namespace

void BuildMainScene() {
    BuildCamera();
    GameBoard& board = BuildBoard();
    BuildHintGlow(board);
    SceneObject::Create("InputManager").AddComponent<InputManager>();
    auto& player = SceneObject::Create("Player").AddComponent<Game::Player>();

    // Where the header ends: a little above the board's top edge.
    auto& levelPanelBottom = SceneObject::Create("LevelPanelBottom");
    levelPanelBottom.transform().SetLocalPosition(
        {0.f, BoardHalfExtents().y + 0.6f * kMainCenterHeight, 0.f});

    auto& ui = CanvasRoot("UI", 0);
    auto& uiManager = ui.AddComponent<Game::UIManager>();
    Game::GamePlayPanel& play = BuildPlayPanel(ui, levelPanelBottom);
    // During an editor play test: Escape, or this button, goes back to the editor.
    BuildPlayTestReturn(&ui);
    TutorialPanel& tutorial = BuildTutorial(ui);
    Game::LevelCompletePanel& levelComplete = BuildLevelComplete(ui);
    BuildGameOver(ui);
    LevelsPanel& levels = BuildLevelsPanel(ui);
    engine::SceneFields<Game::UIManager>::Wire(uiManager, &levelComplete, &play, &levels,
                                               &tutorial);

    // Last: its creation loads the first level, which the UI hears.
    auto& manager = SceneObject::Create("LevelManager").AddComponent<Game::LevelManager>();
    engine::SceneFields<Game::LevelManager>::Wire(manager, &player, &board);
}

} // namespace scenes
