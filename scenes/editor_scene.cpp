#include "scenes/editor_scene.h"

#include <string>
#include <string_view>
#include <vector>

#include "board/input_manager.h"
#include "board/scene_fields.h"
#include "editor/scene_fields.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "levels/game_manager.h"
#include "levels/resource_manager.h"
#include "levels/scene_loader.h"
#include "scenes/art/library.h"
#include "scenes/board_templates.h"
#include "scenes/palette.h"
#include "scenes/screen_fields.h"
#include "services/audio_manager.h"

namespace scenes {

namespace {

using engine::Button;
using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector2Int;

// The workspace is laid out on the 1080 x 1920 portrait canvas, in canvas
// units from its bottom left corner. The camera shows 2 x 6.4 world units
// over the canvas' 1920, so one world unit is 150 canvas units, and the board
// sits where its region of the layout is.
constexpr float kCanvasWidth = 1080.f;
constexpr float kCanvasHeight = 1920.f;
constexpr float kCameraSize = 6.4f;
constexpr float kUnitsPerWorld = kCanvasHeight / (2.f * kCameraSize);

// The board region: between the header bar and the warning line.
constexpr float kBoardCenterY = 1335.f;

// Rows of the layout, bottom up.
constexpr float kPanelTop = 720.f;
constexpr float kTabsY = 744.f;
constexpr float kTabsHeight = 96.f;
constexpr float kWarningY = 846.f;
constexpr float kHeaderY = 1790.f;
constexpr float kHeaderHeight = 100.f;

std::shared_ptr<engine::Sprite> ArtSprite(std::string_view name) {
    return Art::Library::Shared().Sprite(name);
}

// A control placed by its bottom left corner (x, y) and size, in the units of
// its parent's rectangle.
RectTransform& Place(SceneObject& o, float x, float y, float w, float h) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.f, 0.f};
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    return rt;
}

SceneObject& Node(const char* name, SceneObject& parent, float x, float y, float w, float h) {
    auto& o = SceneObject::Create(name, &parent);
    Place(o, x, y, w, h);
    return o;
}

SceneObject& Filling(const char* name, SceneObject& parent) {
    auto& o = SceneObject::Create(name, &parent);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

Image& Sliced(SceneObject& o, std::string_view sprite, Color color) {
    auto& image = o.AddComponent<Image>();
    image.SetSprite(ArtSprite(sprite));
    image.SetType(Image::Type::Sliced);
    image.SetColor(color);
    return image;
}

Text& Label(SceneObject& o, std::string text, float fontSize, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false) {
    auto& label = o.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetBold(bold);
    return label;
}

// A text label filling its parent.
Text& Caption(SceneObject& parent, std::string text, float fontSize, Color color,
              TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false) {
    return Label(Filling("Label", parent), std::move(text), fontSize, color, alignment, bold);
}

Button& MakeButton(const char* name, SceneObject& parent, float x, float y, float w, float h,
                   std::string caption, Color color, Color textColor) {
    SceneObject& o = Node(name, parent, x, y, w, h);
    Sliced(o, Art::SpriteNames::Button, color);
    auto& button = o.AddComponent<Button>();
    Caption(o, std::move(caption), 40.f, textColor, TextAnchor::MiddleCenter, true);
    return button;
}

// ---- the board ---------------------------------------------------------------

LevelEditor::GameBoard& BuildBoard() {
    auto& object = SceneObject::Create("EditorBoard");
    object.transform().SetLocalPosition(
        {0.f, (kBoardCenterY - kCanvasHeight / 2.f) / kUnitsPerWorld, 0.f});
    auto& board = object.AddComponent<LevelEditor::GameBoard>();
    engine::SceneFields<Board>::SetBoardTileTemplate(board, BoardTileTemplate(kEditorCenterHeight));
    engine::SceneFields<Board>::SetCycles(board, kEditorCycles);
    engine::SceneFields<Board>::SetCenterHeight(board, kEditorCenterHeight);
    engine::SceneFields<LevelEditor::GameBoard>::SetPieceTemplate(
        board, PieceTemplate(kEditorCenterHeight));
    return board;
}

// Each tile's coordinate in small print at its lower edge, so moves can be
// read off the board. Labels take no clicks: the board under them does.
void BuildCoordinateLabels(SceneObject& workspace, const Board& board) {
    SceneObject& labels = Filling("Coordinates", workspace);
    const float w = 90.f, h = 24.f;
    for (int x = 0; x < board.Cycles(); ++x)
        for (int y = 0; y < Board::GetTileCountForX(x); ++y) {
            const Vector2 p = board.GetPositionForCoordinate({x, y});
            const float cx = kCanvasWidth / 2.f + p.x * kUnitsPerWorld;
            const float cy = kCanvasHeight / 2.f + p.y * kUnitsPerWorld -
                             kEditorCenterHeight * kUnitsPerWorld * 0.78f;
            SceneObject& label = Node("Coordinate", labels, cx - w / 2.f, cy - h / 2.f, w, h);
            Label(label, std::to_string(x) + "," + std::to_string(y), 17.f,
                  Color{1.f, 1.f, 1.f, 0.6f});
        }
}

// ---- the header: level number, load, save, play --------------------------------

struct Header {
    engine::InputField* field;
    Button* load;
    Button* save;
    Button* play;
};

Header BuildHeader(SceneObject& workspace) {
    SceneObject& bar =
        Node("Header", workspace, 20.f, kHeaderY, kCanvasWidth - 40.f, kHeaderHeight);
    Sliced(bar, Art::SpriteNames::Panel, Palette::PanelHeader).SetRaycastTarget(false);

    SceneObject& caption = Node("LevelCaption", bar, 24.f, 0.f, 120.f, kHeaderHeight);
    Label(caption, "Level", 40.f, Palette::TextSecondary, TextAnchor::MiddleLeft, true);

    SceneObject& fieldObject = Node("LevelInput", bar, 140.f, 10.f, 200.f, 80.f);
    Sliced(fieldObject, Art::SpriteNames::Card, Palette::BackgroundBottom);
    auto& field = fieldObject.AddComponent<engine::InputField>();
    field.SetContentType(engine::InputField::ContentType::IntegerNumber);
    field.SetCharacterLimit(6);
    SceneObject& text = Node("Text", fieldObject, 16.f, 0.f, 168.f, 80.f);
    field.SetTextComponent(
        &Label(text, "", 44.f, Palette::TextPrimary, TextAnchor::MiddleLeft, true));

    const float y = 10.f, w = 210.f, h = 80.f;
    Button& load = MakeButton("LoadButton", bar, 364.f, y, w, h, "Load", Palette::ButtonQuiet,
                              Palette::TextPrimary);
    Button& save = MakeButton("SaveButton", bar, 588.f, y, w, h, "Save", Palette::ButtonAccent,
                              Palette::TextOnAccent);
    Button& play = MakeButton("PlayButton", bar, 812.f, y, w, h, "Play", Palette::ProgressBar,
                              Palette::TextOnAccent);
    return {&field, &load, &save, &play};
}

// ---- the tab strip -------------------------------------------------------------

ModePanel& BuildTabs(SceneObject& workspace) {
    SceneObject& strip = Node("Tabs", workspace, 20.f, kTabsY, kCanvasWidth - 40.f, kTabsHeight);
    auto& modePanel = strip.AddComponent<ModePanel>();
    std::vector<TabButton*> buttons;
    const float w = (kCanvasWidth - 40.f - 2 * 16.f) / 3.f;
    int i = 0;
    for (Tab tab : {Tab::Design, Tab::Hint, Tab::Play}) {
        SceneObject& o = Node(ToString(tab), strip, i * (w + 16.f), 0.f, w, kTabsHeight);
        Sliced(o, Art::SpriteNames::Pill, Palette::ButtonQuiet);
        auto& button = o.AddComponent<TabButton>();
        engine::SceneFields<TabButton>::Set(button, tab, Palette::ButtonQuiet,
                                            Palette::LevelTileCurrent);
        Caption(o, ToString(tab), 42.f, Palette::TextPrimary, TextAnchor::MiddleCenter, true);
        buttons.push_back(&button);
        ++i;
    }
    engine::SceneFields<ModePanel>::SetTabButtons(modePanel, buttons);
    return modePanel;
}

SceneObject& TabPanel(const char* name, SceneObject& workspace) {
    SceneObject& panel = Node(name, workspace, 20.f, 20.f, kCanvasWidth - 40.f, kPanelTop - 20.f);
    Sliced(panel, Art::SpriteNames::Panel, Palette::Panel);
    return panel;
}

// ---- Design: the palette ---------------------------------------------------------

LevelEditor::PieceSelectionPanel& BuildPalette(SceneObject& workspace) {
    SceneObject& panel = TabPanel("PiecePalette", workspace);
    auto& palette = panel.AddComponent<LevelEditor::PieceSelectionPanel>();
    SceneObject& title = Node("Title", panel, 40.f, 560.f, 960.f, 80.f);
    Label(title, "Side to place", 44.f, Palette::TextPrimary, TextAnchor::MiddleLeft, true);

    std::vector<LevelEditor::PieceTileUI*> entries;
    struct Side {
        bool flip;
        std::string_view sprite;
        const char* name;
    };
    int i = 0;
    for (Side side : {Side{false, Art::SpriteNames::PieceFront, "Gold"},
                      Side{true, Art::SpriteNames::PieceBack, "Blue"}}) {
        const float size = 240.f;
        SceneObject& o = Node(side.flip ? "Flipped" : "Unflipped", panel,
                              220.f + i * (size + 120.f), 230.f, size, size + 60.f);
        Sliced(o, Art::SpriteNames::Card, Palette::LevelTile);
        SceneObject& effect = Filling("Selected", o);
        Sliced(effect, Art::SpriteNames::Card, Palette::TileGlow).SetRaycastTarget(false);
        SceneObject& pictureObject = Node("Picture", o, 30.f, 80.f, size - 60.f, size - 60.f);
        auto& picture = pictureObject.AddComponent<Image>();
        picture.SetSprite(ArtSprite(side.sprite));
        picture.SetPreserveAspect(true);
        picture.SetRaycastTarget(false);
        SceneObject& name = Node("Name", o, 0.f, 16.f, size, 56.f);
        Label(name, side.name, 38.f, Palette::TextOnAccent, TextAnchor::MiddleCenter, true);
        auto& entry = o.AddComponent<LevelEditor::PieceTileUI>();
        engine::SceneFields<LevelEditor::PieceTileUI>::Set(entry, side.flip, &picture, &effect);
        entries.push_back(&entry);
        ++i;
    }
    engine::SceneFields<LevelEditor::PieceSelectionPanel>::SetPieceTileUis(palette, entries);

    SceneObject& help = Node("Help", panel, 40.f, 40.f, 960.f, 160.f);
    Label(help,
          "Click an empty tile to place a piece of this side, a piece of this side to remove "
          "it, a piece of the other side to turn it into this one.",
          32.f, Palette::TextSecondary, TextAnchor::MiddleLeft);
    return palette;
}

// ---- Hint: the moves list -------------------------------------------------------

constexpr Vector2 kMoveCell{196.f, 72.f};

engine::Template<MoveTileUI> MoveTileTemplate() {
    return engine::Template<MoveTileUI>([]() -> MoveTileUI& {
        auto& o = SceneObject::Create("Move");
        auto& rt = o.AddComponent<RectTransform>();
        rt.sizeDelta = kMoveCell;
        Sliced(o, Art::SpriteNames::Card, Palette::LevelTile);
        auto& button = o.AddComponent<Button>();
        auto& tile = o.AddComponent<MoveTileUI>();
        button.onClick.Subscribe(&tile, &MoveTileUI::OnClicked);

        SceneObject& effect = Filling("Selected", o);
        Sliced(effect, Art::SpriteNames::Card, Palette::TileGlow).SetRaycastTarget(false);
        effect.SetActive(false);

        SceneObject& index = Node("Index", o, 8.f, 0.f, 44.f, kMoveCell.y);
        Text& indexTxt = Label(index, "0", 26.f, Palette::TextSecondary, TextAnchor::MiddleLeft);
        SceneObject& coordinate = Node("Coordinate", o, 48.f, 0.f, 96.f, kMoveCell.y);
        Text& coordinateTxt =
            Label(coordinate, "(0,0)", 32.f, Palette::TextPrimary, TextAnchor::MiddleCenter, true);

        SceneObject& remove = Node("Delete", o, kMoveCell.x - 52.f, 14.f, 44.f, 44.f);
        auto& removeImage = remove.AddComponent<Image>();
        removeImage.SetSprite(ArtSprite(Art::SpriteNames::IconClose));
        removeImage.SetColor(Palette::ButtonDanger);
        remove.AddComponent<Button>().onClick.Subscribe(&tile, &MoveTileUI::OnClickDelete);

        engine::SceneFields<MoveTileUI>::Wire(tile, &indexTxt, &coordinateTxt, &effect);
        engine::SceneFields<MoveTileUI>::SetCoordinate(tile, {0, 0});
        return tile;
    });
}

MovesPanel& BuildMovesPanel(SceneObject& workspace, Board& board) {
    SceneObject& panel = TabPanel("MovesPanel", workspace);
    auto& moves = panel.AddComponent<MovesPanel>();

    SceneObject& title = Node("Title", panel, 30.f, 590.f, 300.f, 90.f);
    Label(title, "Moves", 44.f, Palette::TextPrimary, TextAnchor::MiddleLeft, true);
    Button& autoCalculate =
        MakeButton("AutoCalculateButton", panel, 330.f, 596.f, 380.f, 80.f, "Auto-calculate",
                   Palette::ButtonQuiet, Palette::TextPrimary);
    autoCalculate.onClick.Subscribe(&moves, &MovesPanel::OnClickAutoCalculate);
    Button& solve = MakeButton("SolveButton", panel, 730.f, 596.f, 280.f, 80.f, "Solve",
                               Palette::ButtonQuiet, Palette::TextPrimary);
    solve.onClick.Subscribe(&moves, &MovesPanel::OnClickSolve);

    SceneObject& content = Node("Content", panel, 10.f, 10.f, kCanvasWidth - 60.f, 576.f);
    auto& grid = content.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kMoveCell;
    grid.cellSpacing = {10.f, 10.f};
    grid.columns = 5;
    grid.padding = {0.f, 0.f, 6.f, 0.f};

    // The element that trails the entries: new entries step in front of it.
    auto& add = SceneObject::Create("AddButton", &content);
    add.AddComponent<RectTransform>().sizeDelta = kMoveCell;
    Sliced(add, Art::SpriteNames::Card, Palette::ButtonQuiet);
    add.AddComponent<Button>().onClick.Subscribe(&moves, &MovesPanel::OnClickAdd);
    Caption(add, "+ Move", 32.f, Palette::TextPrimary, TextAnchor::MiddleCenter, true);

    engine::SceneFields<MovesPanel>::Wire(moves, MoveTileTemplate(), &grid, &board);
    return moves;
}

// ---- Play: the undo button -------------------------------------------------------

LevelEditor::PlayPanel& BuildPlayPanel(SceneObject& workspace) {
    SceneObject& panel = TabPanel("PlayPanel", workspace);
    auto& play = panel.AddComponent<LevelEditor::PlayPanel>();
    SceneObject& title = Node("Title", panel, 40.f, 560.f, 960.f, 80.f);
    Label(title, "Scramble", 44.f, Palette::TextPrimary, TextAnchor::MiddleLeft, true);
    SceneObject& help = Node("Help", panel, 40.f, 380.f, 960.f, 170.f);
    Label(help,
          "Touch pieces to flip them with their neighbours. The board records every touch; "
          "the sides it shows now are where the level starts. Auto-calculate in the Hint tab "
          "turns the touches into the solution.",
          32.f, Palette::TextSecondary, TextAnchor::MiddleLeft);
    Button& undo = MakeButton("UndoButton", panel, 390.f, 160.f, 260.f, 110.f, "Undo",
                              Palette::ButtonQuiet, Palette::TextPrimary);
    undo.onClick.Subscribe(&play, &LevelEditor::PlayPanel::OnClickUndo);
    return play;
}

} // namespace

void BuildEditor() {
    auto& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.transform().SetLocalPosition({0.f, 0.f, -10.f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(kCameraSize);
    camera.SetBackgroundColor(Palette::BackgroundMiddle);

    // The board first: its tiles exist before anything that listens to it.
    LevelEditor::GameBoard& board = BuildBoard();

    auto& canvasObject = SceneObject::Create("EditorCanvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<RectTransform>();
    // The workspace keeps the portrait column centred on any window.
    auto& workspace = SceneObject::Create("Workspace", &canvasObject);
    auto& workspaceRect = workspace.AddComponent<RectTransform>();
    workspaceRect.SetAnchor({0.5f, 0.5f});
    workspaceRect.sizeDelta = {kCanvasWidth, kCanvasHeight};

    BuildCoordinateLabels(workspace, board);
    Header header = BuildHeader(workspace);

    SceneObject& warning = Node("Warning", workspace, 40.f, kWarningY, kCanvasWidth - 80.f, 72.f);
    Text& warningTxt =
        Label(warning, "", 30.f, Palette::ButtonDanger, TextAnchor::MiddleCenter, true);

    ModePanel& tabs = BuildTabs(workspace);
    LevelEditor::PieceSelectionPanel& palette = BuildPalette(workspace);
    MovesPanel& moves = BuildMovesPanel(workspace, board);
    LevelEditor::PlayPanel& play = BuildPlayPanel(workspace);

    auto& ui = workspace.AddComponent<LevelEditor::UIManager>();
    engine::SceneFields<LevelEditor::UIManager>::Wire(ui, {.pieceSelectionPanel = &palette,
                                                           .playPanel = &play,
                                                           .board = &board,
                                                           .movesPanel = &moves,
                                                           .levelInputField = header.field,
                                                           .loadBtn = header.load,
                                                           .saveBtn = header.save,
                                                           .playBtn = header.play,
                                                           .modePanel = &tabs,
                                                           .warningTxt = &warningTxt});
    header.load->onClick.Subscribe(&ui, &LevelEditor::UIManager::OnLoadLevel);
    header.save->onClick.Subscribe(&ui, &LevelEditor::UIManager::OnClickSave);
    header.play->onClick.Subscribe(&ui, &LevelEditor::UIManager::OnClickPlay);

    SceneObject::Create("InputManager").AddComponent<InputManager>();
}

void BuildEditorStart() {
    auto& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.transform().SetLocalPosition({0.f, 0.f, -10.f});
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(Palette::BackgroundMiddle);

    // The managers the game's start scene has: they register at their
    // creation and live for the whole run, so the play test finds them.
    auto& managers = SceneObject::Create("Managers");
    managers.AddComponent<MyGame::GameManager>();
    managers.AddComponent<ResourceManager>();
    managers.AddComponent<AudioManager>();

    auto& loader = SceneObject::Create("SceneLoader");
    engine::SceneFields<MyGame::SceneLoader>::SetSceneName(
        loader.AddComponent<MyGame::SceneLoader>(), kEditorScene);
}

SceneObject& BuildPlayTestReturn(SceneObject* canvas) {
    auto& object = SceneObject::Create("PlayTestReturn");
    auto& component = object.AddComponent<LevelEditor::PlayTestReturn>();
    if (canvas) {
        auto& button = SceneObject::Create("BackToEditorButton", canvas);
        auto& rt = button.AddComponent<RectTransform>();
        rt.SetAnchor({0.f, 1.f});
        rt.anchoredPosition = {24.f, -24.f};
        rt.sizeDelta = {300.f, 72.f};
        Sliced(button, Art::SpriteNames::Pill, Palette::ButtonQuiet);
        button.AddComponent<Button>().onClick.Subscribe(
            &component, &LevelEditor::PlayTestReturn::OnClickBackToEditor);
        Caption(button, "Back to editor", 32.f, Palette::TextPrimary, TextAnchor::MiddleCenter,
                true);
        engine::SceneFields<LevelEditor::PlayTestReturn>::SetBackButton(component, &button);
    }
    return object;
}

} // namespace scenes
