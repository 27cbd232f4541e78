#include "scenes/editor_scene.h"

#include <string>
#include <string_view>
#include <vector>

#include "board/input_manager.h"
#include "board/scene_fields.h"
#include "editor/scene_fields.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "levels/scene_loader.h"
#include "scenes/art/library.h"
#include "scenes/board_templates.h"
#include "scenes/number_pad.h"
#include "scenes/palette.h"
#include "scenes/start_scene.h"
#include "scenes/ui_kit.h"
#include "screens/scene_fields.h"
#include "support/camera_framing.h"
#include "support/fitting_scene_fields.h"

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
// sits where its region of the layout is. On a taller screen (a 19.5:9
// phone) the workspace is as tall as the screen: what stands above the tab
// panels keeps its place below the top edge, and the panels grow down to
// the bottom edge, so the moves list shows more rows.
constexpr float kCanvasWidth = 1080.f;
constexpr float kCanvasHeight = 1920.f;

// A press is a tap on a touch screen and a click under a mouse, and the
// editor's help says so.
std::string Press(const char* tap, const char* click) {
    return engine::Device::TouchFirst() ? tap : click;
}
constexpr float kCameraSize = 6.4f;
constexpr float kUnitsPerWorld = kCanvasHeight / (2.f * kCameraSize);

// The board region: between the header bar and the warning line.
constexpr float kBoardCenterY = 1340.f;

// Every control is at least this tall and wide: 48 CSS pixels on the
// smallest phone it serves (375 CSS pixels across the short side, upright
// or held sideways), where a canvas unit is 375 / 1080 of a CSS pixel.
constexpr float kThumb = 140.f;

// Rows of the layout, bottom up.
constexpr float kPanelBottom = 20.f;
constexpr float kPanelTop = 700.f;
constexpr float kPanelHeight = kPanelTop - kPanelBottom;
// What stands on a tab panel is placed from its bottom left corner as if
// the panel were this tall, and keeps its place below the panel's top edge
// whatever height the panel has.
constexpr float kPanelLayoutHeight = 700.f;
// The middle of a tab panel's title row, its buttons' and its title's, a
// little more than half a button below the panel's top edge.
constexpr float kPanelTitleY = 610.f;
constexpr float kPanelButtonY = kPanelTitleY - kThumb / 2.f;
constexpr float kTabsY = 704.f;
constexpr float kTabsHeight = kThumb;
// Below the board's lowest tile (its edge at 921).
constexpr float kWarningY = 848.f;
// The notice and warning lines: one row each, in a font that fits the
// longest sentence the workspace says in one line.
constexpr float kStatusRow = 34.f;
constexpr float kStatusFont = 26.f;
constexpr float kHeaderY = 1760.f;
// Undo and Redo stand in the board's lower corners, as the code buttons in
// its upper ones.
constexpr float kUndoY = 2.f * kBoardCenterY - 1610.f - kThumb;
constexpr float kHeaderHeight = kThumb + 10.f;

// A control placed by its bottom left corner (x, y) and size, in the units of
// its parent's rectangle.
kit::Place At(float x, float y, float w, float h) {
    return {kit::kBottomLeft, {x, y}, {w, h}};
}

// A rectangle placed by its bottom left corner in a parent `parentHeight`
// tall keeps the same place measured from the parent's top edge, however
// tall the parent grows.
void HoldToTop(RectTransform& rect, float parentHeight) {
    rect.anchorMin = rect.anchorMax = {rect.anchorMin.x, 1.f};
    rect.anchoredPosition.y -= parentHeight;
}

SceneObject& Node(const char* name, SceneObject& parent, float x, float y, float w, float h) {
    return kit::Node(name, parent, At(x, y, w, h));
}

Text& Label(SceneObject& o, std::string text, float fontSize, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false) {
    return kit::AddText(o, std::move(text), fontSize, color, bold, alignment);
}

Button& MakeButton(const char* name, SceneObject& parent, float x, float y, float w, float h,
                   std::string caption, Color color, Color textColor) {
    return kit::CaptionButton(name, parent, At(x, y, w, h), std::move(caption), 40.f, color,
                              textColor);
}

// A card with a glow around it that shows while selected: the glow is the
// first child, a little larger than the card that is drawn over it.
struct SelectableCard {
    SceneObject* glow;
    engine::Image* card;
};
SelectableCard AddSelectableCard(SceneObject& o, Color face, float glowWidth) {
    SceneObject& glow =
        kit::Stretched("Selected", o, -glowWidth, -glowWidth, -glowWidth, -glowWidth);
    kit::AddImage(glow, Art::SpriteNames::Card, Palette::TileGlow, false);
    SceneObject& cardObject = kit::Stretched("Card", o);
    return {&glow, &kit::AddImage(cardObject, Art::SpriteNames::Card, face)};
}

// Held sideways the workspace is the band of the landscape reference
// (1920 units) centred on the screen, so a wider screen leaves margins at
// both ends rather than a gap beside the board: its column of controls
// stands along the band's right edge (the same 1080 units wide, header and
// status lines right above the tabs), the board fills the rest, and the two
// code buttons take the strip above the board. The camera keeps one world
// unit at 150 canvas units either way, so the coordinate labels stay on
// their tiles.
// The column is as tall as the screen: its rows stand close together, in
// from the top and bottom edges by enough for the focus ring.
constexpr float kSidewaysBandWidth = 1920.f;
constexpr float kSidewaysHeaderY = 906.f;
constexpr float kSidewaysStatusRow = 30.f;
constexpr float kSidewaysTabsY = 700.f;
constexpr float kSidewaysPanelY = 14.f;
// The code buttons stand this far in from the band's corners.
constexpr float kSidewaysCodeInset = 40.f;
constexpr float kSidewaysCodeTop = 24.f;
// Undo stands under Open code, Redo in the board's lower right corner: the
// other corners are too close to the board's tiles.
constexpr float kSidewaysUndoTop = kSidewaysCodeTop + kThumb + 16.f;
// Narrow, so they stay clear of the tiles of the board's right side.
constexpr float kSidewaysUndoWidth = 160.f;
// Where the board's centre stands below the canvas' middle when sideways:
// half the strip of the code buttons.
constexpr float kSidewaysBoardDrop = 80.f;

// The editor shows the whole board whatever the level uses: a designer
// places pieces on any ring.
CameraFraming::View EditorView(Vector2 screen, int) {
    const engine::Rect canvas = engine::Canvas::RectOn(kit::kReference, screen);
    const float size = canvas.height / (2.f * kUnitsPerWorld);
    // Upright, the board keeps its place below the top edge of a taller
    // screen: the camera looks lower by half the extra height.
    if (engine::Screen::OrientationOf(screen) == engine::Orientation::Portrait)
        return {size, {0.f, (kCanvasHeight - canvas.height) / 2.f / kUnitsPerWorld}};
    // The board's centre at the middle of the area left of the column.
    const float boardY = (kBoardCenterY - kCanvasHeight / 2.f) / kUnitsPerWorld;
    return {size,
            {kCanvasWidth / 2.f / kUnitsPerWorld, boardY + kSidewaysBoardDrop / kUnitsPerWorld}};
}

// Where a piece of the column goes when sideways: (x, y) its bottom left
// inside the column along the right edge.
engine::RectPlacement InColumn(float x, float y, float w, float h) {
    return engine::RectPlacement::Span({1.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}, {x - kCanvasWidth, y},
                                       {w, h});
}

void ArrangeSideways(SceneObject& workspace) {
    using engine::RectPlacement;
    kit::SidewaysSpan(workspace, RectPlacement::Span({0.5f, 0.f}, {0.5f, 1.f}, {0.5f, 0.5f}, {},
                                                     {kSidewaysBandWidth, 0.f}));
    auto column = [&workspace](const char* name, float x, float y, float w, float h) {
        if (SceneObject* o = workspace.Find(name)) kit::SidewaysSpan(*o, InColumn(x, y, w, h));
    };
    column("Header", 20.f, kSidewaysHeaderY, kCanvasWidth - 40.f, kHeaderHeight);
    const float row = kSidewaysStatusRow;
    column("Notice", 20.f, kSidewaysHeaderY - row, kCanvasWidth - 40.f, row);
    column("Warning", 20.f, kSidewaysHeaderY - 2.f * row, kCanvasWidth - 40.f, row);
    column("Tabs", 20.f, kSidewaysTabsY, kCanvasWidth - 40.f, kTabsHeight);
    for (const char* panel : {"PiecePalette", "MovesPanel", "PlayPanel"})
        column(panel, 20.f, kSidewaysPanelY, kCanvasWidth - 40.f, kPanelHeight);
    // The board's tiles keep their labels: the labels' frame is the
    // upright workspace with its board centre moved onto the board.
    if (SceneObject* labels = workspace.Find("Coordinates"))
        kit::SidewaysSpan(*labels,
                          RectPlacement::Span({0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                                              {-kCanvasWidth, -kSidewaysBoardDrop - kBoardCenterY},
                                              {kCanvasWidth, kCanvasHeight}));
    // The level field's pad opens right under the header, over the column.
    column("NumberPad", (kCanvasWidth - kNumberPadSize.x) / 2.f,
           kSidewaysHeaderY - kNumberPadSize.y, kNumberPadSize.x, kNumberPadSize.y);
    if (SceneObject* copy = workspace.Find("CopyCode"))
        kit::SidewaysSpan(*copy, RectPlacement::Span({0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f},
                                                     {kSidewaysCodeInset, -kSidewaysCodeTop},
                                                     {300.f, kThumb}));
    if (SceneObject* open = workspace.Find("OpenCode"))
        kit::SidewaysSpan(*open, RectPlacement::Span({1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f},
                                                     {-kCanvasWidth - 20.f, -kSidewaysCodeTop},
                                                     {300.f, kThumb}));
    if (SceneObject* undo = workspace.Find("UndoEdit"))
        kit::SidewaysSpan(*undo, RectPlacement::Span({1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f},
                                                     {-kCanvasWidth - 20.f, -kSidewaysUndoTop},
                                                     {kSidewaysUndoWidth, kThumb}));
    if (SceneObject* redo = workspace.Find("RedoEdit"))
        kit::SidewaysSpan(*redo, RectPlacement::Span({1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f},
                                                     {-kCanvasWidth - 20.f, kSidewaysCodeTop},
                                                     {kSidewaysUndoWidth, kThumb}));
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
    SceneObject& labels = kit::Stretched("Coordinates", workspace);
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
    kit::AddImage(bar, Art::SpriteNames::Panel, Palette::PanelHeader, false);

    SceneObject& caption = Node("LevelCaption", bar, 30.f, 0.f, 130.f, kHeaderHeight);
    Label(caption, "Level", 40.f, Palette::TextSecondary, TextAnchor::MiddleLeft, true);

    // The field keeps every character typed, so what it shows is what it
    // holds; the workspace marks text that is no level number. It is wide
    // enough for the largest level number, 2147483646.
    SceneObject& fieldObject = Node("LevelInput", bar, 150.f, 5.f, 290.f, kThumb);
    kit::AddImage(fieldObject, Art::SpriteNames::Card, Palette::BackgroundBottom);
    auto& field = fieldObject.AddComponent<engine::InputField>();
    field.SetContentType(engine::InputField::ContentType::Standard);
    // As many characters as the largest level number has, all of which fit
    // in the field: more would run across Load, Save and Test.
    field.SetCharacterLimit(10);
    SceneObject& text = Node("Text", fieldObject, 16.f, 0.f, 258.f, kThumb);
    Text& fieldLabel = Label(text, "", 40.f, Palette::TextPrimary, TextAnchor::MiddleLeft, true);
    fieldLabel.SetWrap(false);
    field.SetTextComponent(&fieldLabel);

    const float y = 5.f, w = 180.f, h = kThumb;
    Button& load = MakeButton("LoadButton", bar, 456.f, y, w, h, "Load", Palette::ButtonQuiet,
                              Palette::TextPrimary);
    Button& save = MakeButton("SaveButton", bar, 648.f, y, w, h, "Save", Palette::ButtonAccent,
                              Palette::TextOnAccent);
    // "Test", not "Play": the Play tab scrambles, this plays the draft.
    Button& play = MakeButton("PlayButton", bar, 840.f, y, w, h, "Test", Palette::ProgressBar,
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
        kit::AddImage(o, Art::SpriteNames::Pill, Palette::ButtonQuiet);
        auto& button = o.AddComponent<TabButton>();
        engine::SceneFields<TabButton>::Set(button, tab, Palette::ButtonQuiet,
                                            Palette::LevelTileCurrent);
        Label(kit::Stretched("Label", o), ToString(tab), 42.f, Palette::TextPrimary,
              TextAnchor::MiddleCenter, true);
        buttons.push_back(&button);
        ++i;
    }
    engine::SceneFields<ModePanel>::SetTabButtons(modePanel, buttons);
    return modePanel;
}

SceneObject& TabPanel(const char* name, SceneObject& workspace) {
    SceneObject& panel =
        Node(name, workspace, 20.f, kPanelBottom, kCanvasWidth - 40.f, kPanelHeight);
    kit::AddImage(panel, Art::SpriteNames::Panel, Palette::Panel, false);
    return panel;
}

// Upright, a tab panel reaches from the bottom edge to under the tabs,
// however tall the workspace is, and what is on it keeps its place below
// the panel's top edge. The moves list and its scroll bar grow with it.
void StretchTabPanel(SceneObject& panel) {
    auto& rect = *panel.GetComponent<RectTransform>();
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {0.f, 1.f};
    rect.sizeDelta.y = -(kPanelBottom + kCanvasHeight - kPanelTop);
    for (std::size_t i = 0; i < panel.childCount(); ++i) {
        SceneObject& child = panel.child(i);
        auto* childRect = child.GetComponent<RectTransform>();
        if (!childRect || childRect->anchorMin != childRect->anchorMax) continue;
        if (child.name() == "Content" || child.name() == "ScrollTrack") {
            // From where it stands up to as far below the top as it reaches.
            const float top =
                kPanelLayoutHeight - childRect->anchoredPosition.y - childRect->sizeDelta.y;
            childRect->anchorMax = {childRect->anchorMin.x, 1.f};
            childRect->sizeDelta.y = -(childRect->anchoredPosition.y + top);
        } else {
            HoldToTop(*childRect, kPanelLayoutHeight);
        }
    }
}

// The heading across the top of a tab panel that has nothing beside it.
void TabTitle(SceneObject& panel, std::string text) {
    SceneObject& title = Node("Title", panel, 40.f, kPanelTitleY - 40.f, 960.f, 80.f);
    Label(title, std::move(text), 44.f, Palette::TextPrimary, TextAnchor::MiddleLeft, true);
}

// ---- Design: the palette ---------------------------------------------------------

LevelEditor::PieceSelectionPanel& BuildPalette(SceneObject& workspace) {
    SceneObject& panel = TabPanel("PiecePalette", workspace);
    auto& palette = panel.AddComponent<LevelEditor::PieceSelectionPanel>();
    TabTitle(panel, "Side to place");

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
        SelectableCard card = AddSelectableCard(o, Palette::LevelTile, 12.f);
        SceneObject& pictureObject = Node("Picture", o, 30.f, 80.f, size - 60.f, size - 60.f);
        engine::Image& picture = kit::AddImage(pictureObject, side.sprite, Color::White(), false);
        picture.SetPreserveAspect(true);
        SceneObject& name = Node("Name", o, 0.f, 16.f, size, 56.f);
        Label(name, side.name, 38.f, Palette::TextPrimary, TextAnchor::MiddleCenter, true);
        SceneObject& effect = *card.glow;
        auto& entry = o.AddComponent<LevelEditor::PieceTileUI>();
        engine::SceneFields<LevelEditor::PieceTileUI>::Set(entry, side.flip, &picture, &effect);
        entries.push_back(&entry);
        ++i;
    }
    engine::SceneFields<LevelEditor::PieceSelectionPanel>::SetPieceTileUis(palette, entries);

    SceneObject& help = Node("Help", panel, 40.f, 40.f, 960.f, 160.f);
    Label(help,
          Press("Tap", "Click") +
              " an empty tile to place a piece of this side, a piece of this side to remove "
              "it, a piece of the other side to turn it into this one.",
          32.f, Palette::TextSecondary, TextAnchor::MiddleLeft);
    return palette;
}

// The design tab's way to a new level: an empty board, between the
// palette's title and its undo.
Button& BuildClearButton(LevelEditor::PieceSelectionPanel& palette) {
    return MakeButton("ClearButton", palette.sceneObject(), 420.f, kPanelButtonY, 240.f, kThumb,
                      "Clear", Palette::ButtonQuiet, Palette::TextPrimary);
}

// ---- Hint: the moves list -------------------------------------------------------

constexpr Vector2 kMoveCell{324.f, kThumb};
constexpr int kMoveColumns = 3;

engine::Template<MoveTileUI> MoveTileTemplate() {
    return engine::Template<MoveTileUI>([]() -> MoveTileUI& {
        auto& o = SceneObject::Create("Move");
        o.AddComponent<RectTransform>().sizeDelta = kMoveCell;
        SelectableCard card = AddSelectableCard(o, Palette::LevelTile, 5.f);
        SceneObject& effect = *card.glow;
        effect.SetActive(false);
        auto& button = o.AddComponent<Button>();
        button.SetImage(card.card);
        auto& tile = o.AddComponent<MoveTileUI>();
        button.onClick.Subscribe(&tile, &MoveTileUI::OnClicked);

        // The index, the coordinate, the delete button, side by side on the
        // card: an index of three digits and "(4,23)" both fit.
        SceneObject& index = Node("Index", o, 24.f, 0.f, 50.f, kMoveCell.y);
        Text& indexTxt = Label(index, "0", 24.f, Palette::TextSecondary, TextAnchor::MiddleLeft);
        indexTxt.SetWrap(false);
        SceneObject& coordinate = Node("Coordinate", o, 60.f, 0.f, 124.f, kMoveCell.y);
        Text& coordinateTxt =
            Label(coordinate, "(0,0)", 30.f, Palette::TextPrimary, TextAnchor::MiddleCenter, true);
        coordinateTxt.SetWrap(false);

        // A thumb's square to press, the cross drawn small inside it.
        SceneObject& remove = Node("Delete", o, kMoveCell.x - kThumb, 0.f, kThumb, kThumb);
        kit::AddImage(remove, "", Color{0.f, 0.f, 0.f, 0.f});
        SceneObject& cross =
            Node("Icon", remove, (kThumb - 44.f) / 2.f, (kThumb - 44.f) / 2.f, 44.f, 44.f);
        kit::AddImage(cross, Art::SpriteNames::IconClose, Palette::ButtonDanger, false);
        remove.AddComponent<Button>().onClick.Subscribe(&tile, &MoveTileUI::OnClickDelete);

        engine::SceneFields<MoveTileUI>::Wire(tile, &indexTxt, &coordinateTxt, &effect);
        engine::SceneFields<MoveTileUI>::SetCoordinate(tile, {0, 0});
        return tile;
    });
}

MovesPanel& BuildMovesPanel(SceneObject& workspace, Board& board) {
    SceneObject& panel = TabPanel("MovesPanel", workspace);
    auto& moves = panel.AddComponent<MovesPanel>();

    SceneObject& title = Node("Title", panel, 40.f, kPanelTitleY - 40.f, 290.f, 80.f);
    Label(title, "Moves", 44.f, Palette::TextPrimary, TextAnchor::MiddleLeft, true);
    Button& autoCalculate =
        MakeButton("AutoCalculateButton", panel, 330.f, kPanelButtonY, 380.f, kThumb,
                   "Auto-calculate", Palette::ButtonQuiet, Palette::TextPrimary);
    autoCalculate.onClick.Subscribe(&moves, &MovesPanel::OnClickAutoCalculate);
    Button& solve = MakeButton("SolveButton", panel, 730.f, kPanelButtonY, 280.f, kThumb, "Solve",
                               Palette::ButtonQuiet, Palette::TextPrimary);
    solve.onClick.Subscribe(&moves, &MovesPanel::OnClickSolve);

    const float gridWidth = kMoveColumns * kMoveCell.x + (kMoveColumns - 1) * 4.f;
    // From near the panel's bottom edge to just under the title row.
    const float listHeight = kPanelButtonY - 4.f - 10.f;
    SceneObject& content = Node("Content", panel, 16.f, 10.f, gridWidth, listHeight);
    // The grid takes the presses between its entries too, so a drag that
    // starts in a gap scrolls the list rather than reaching the board.
    kit::AddImage(content, "", Color{0.f, 0.f, 0.f, 0.f});
    auto& grid = content.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kMoveCell;
    grid.cellSpacing = {4.f, 4.f};
    grid.columns = kMoveColumns;
    grid.padding = {0.f, 0.f, 6.f, 0.f};

    // The element that trails the entries: new entries step in front of it.
    auto& add = SceneObject::Create("AddButton", &content);
    add.AddComponent<RectTransform>().sizeDelta = kMoveCell;
    kit::AddImage(add, Art::SpriteNames::Card, Palette::ButtonQuiet);
    add.AddComponent<Button>().onClick.Subscribe(&moves, &MovesPanel::OnClickAdd);
    Label(kit::Stretched("Label", add), "+ Move", 32.f, Palette::TextPrimary,
          TextAnchor::MiddleCenter, true);

    // The scroll bar beside the grid.
    const float trackHeight = listHeight - 2.f * 18.f;
    SceneObject& track = Node("ScrollTrack", panel, gridWidth + 26.f, 28.f, 12.f, trackHeight);
    kit::AddImage(track, Art::SpriteNames::Pill, Palette::BackgroundBottom, false);
    SceneObject& thumb = kit::Node("Thumb", track, {kit::kTop, {0.f, 0.f}, {12.f, trackHeight}});
    kit::AddImage(thumb, Art::SpriteNames::Pill, Palette::TextSecondary, false);

    engine::SceneFields<MovesPanel>::Wire(moves, MoveTileTemplate(), &grid, &board);
    auto& scroll = panel.AddComponent<MovesScroll>();
    engine::SceneFields<MovesScroll>::Wire(scroll, &moves, &grid,
                                           thumb.GetComponent<RectTransform>());
    return moves;
}

// ---- Play: the undo button -------------------------------------------------------

LevelEditor::PlayPanel& BuildPlayPanel(SceneObject& workspace) {
    SceneObject& panel = TabPanel("PlayPanel", workspace);
    auto& play = panel.AddComponent<LevelEditor::PlayPanel>();
    TabTitle(panel, "Scramble");
    SceneObject& help = Node("Help", panel, 40.f, 330.f, 960.f, 220.f);
    Label(help,
          "Touch pieces to flip them with their neighbours. The board records every touch; "
          "the sides it shows now are where the level starts. Auto-calculate in the Hint tab "
          "turns the touches into the solution. A design " +
              Press("tap", "click") + " clears the record.",
          32.f, Palette::TextSecondary, TextAnchor::MiddleLeft);
    SceneObject& count = Node("Touches", panel, 40.f, 240.f, 960.f, 70.f);
    Text& touches = Label(count, LevelEditor::PlayPanel::TouchesText(0), 38.f, Palette::TextPrimary,
                          TextAnchor::MiddleCenter, true);
    engine::SceneFields<LevelEditor::PlayPanel>::SetTouchesText(play, &touches);
    Button& undo = MakeButton("UndoButton", panel, 390.f, 80.f, 260.f, kThumb, "Undo",
                              Palette::ButtonQuiet, Palette::TextPrimary);
    undo.onClick.Subscribe(&play, &LevelEditor::PlayPanel::OnClickUndo);
    return play;
}

// ---- the question over everything ---------------------------------------------

LevelEditor::ConfirmPanel& BuildConfirmPanel(SceneObject& workspace) {
    // A dimmed cover over the whole workspace takes every press while the
    // question is open; the card sits in the middle of it.
    SceneObject& cover =
        kit::Stretched("ConfirmPanel", workspace, -2000.f, -2000.f, -2000.f, -2000.f);
    kit::AddImage(cover, "", Palette::Overlay);
    auto& panel = cover.AddComponent<LevelEditor::ConfirmPanel>();
    SceneObject& card = kit::Node("Card", cover, {kit::kCentre, {0.f, 0.f}, {920.f, 600.f}});
    kit::AddImage(card, Art::SpriteNames::Panel, Palette::Panel);
    Text& title = kit::Label("Title", card, {kit::kTop, {0.f, -40.f}, {840.f, 90.f}}, "", 46.f,
                             Palette::TextPrimary, true);
    Text& message = kit::Label("Message", card, {kit::kTop, {0.f, -150.f}, {840.f, 270.f}}, "",
                               32.f, Palette::TextSecondary, false, TextAnchor::UpperLeft);
    Button& confirm = kit::CaptionButton("ConfirmButton", card,
                                         {kit::kBottomRight, {-40.f, 40.f}, {360.f, kThumb}}, "",
                                         40.f, Palette::ButtonAccent, Palette::TextOnAccent);
    confirm.onClick.Subscribe(&panel, &LevelEditor::ConfirmPanel::OnClickConfirm);
    Button& cancel =
        kit::CaptionButton("CancelButton", card, {kit::kBottomLeft, {40.f, 40.f}, {360.f, kThumb}},
                           "", 40.f, Palette::ButtonQuiet, Palette::TextPrimary);
    cancel.onClick.Subscribe(&panel, &LevelEditor::ConfirmPanel::OnClickCancel);
    // Return answers yes, Escape no (only while the question offers a no).
    engine::KeyShortcut::Add(confirm.sceneObject(), {{engine::Key::Return}});
    engine::KeyShortcut::Add(cancel.sceneObject(), {{engine::Key::Escape}});
    engine::SceneFields<LevelEditor::ConfirmPanel>::Wire(
        panel, &title, &message, confirm.sceneObject().child(0).GetComponent<Text>(),
        cancel.sceneObject().child(0).GetComponent<Text>(), &cancel.sceneObject());
    cover.SetActive(false);
    return panel;
}

} // namespace

void BuildEditor() {
    auto& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.transform().SetLocalPosition({0.f, 0.f, -10.f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(kCameraSize);
    camera.SetBackgroundColor(Palette::BackgroundMiddle);
    engine::SceneFields<CameraFraming>::Wire(cameraObject.AddComponent<CameraFraming>(), EditorView,
                                             nullptr);

    // The board first: its tiles exist before anything that listens to it.
    LevelEditor::GameBoard& board = BuildBoard();

    auto& canvasObject = SceneObject::Create("EditorCanvas");
    canvasObject.AddComponent<engine::Canvas>().SetReferenceResolution(kit::kReference);
    canvasObject.AddComponent<RectTransform>();
    // The workspace keeps the portrait column centred on any window, as
    // tall as the screen.
    auto& workspace = SceneObject::Create("Workspace", &canvasObject);
    auto& workspaceRect = workspace.AddComponent<RectTransform>();
    workspaceRect.anchorMin = {0.5f, 0.f};
    workspaceRect.anchorMax = {0.5f, 1.f};
    workspaceRect.sizeDelta = {kCanvasWidth, 0.f};

    BuildCoordinateLabels(workspace, board);
    Header header = BuildHeader(workspace);

    // Two lines between the board and the tabs, one sentence each: what the
    // last step did, and below it what is wrong now.
    SceneObject& notice =
        Node("Notice", workspace, 20.f, kWarningY + kStatusRow, kCanvasWidth - 40.f, kStatusRow);
    Text& noticeTxt = Label(notice, "", kStatusFont, Palette::ProgressBar);
    noticeTxt.SetWrap(false);
    SceneObject& warning =
        Node("Warning", workspace, 20.f, kWarningY, kCanvasWidth - 40.f, kStatusRow);
    Text& warningTxt =
        Label(warning, "", kStatusFont, Palette::ButtonDanger, TextAnchor::MiddleCenter, true);
    warningTxt.SetWrap(false);

    ModePanel& tabs = BuildTabs(workspace);
    LevelEditor::PieceSelectionPanel& palette = BuildPalette(workspace);
    MovesPanel& moves = BuildMovesPanel(workspace, board);
    LevelEditor::PlayPanel& play = BuildPlayPanel(workspace);
    LevelEditor::ConfirmPanel& confirm = BuildConfirmPanel(workspace);
    Button& clearBoard = BuildClearButton(palette);

    // Undo and Redo of every edit, in the corners under the board, on every
    // tab.
    const float codeWidth = 230.f, codeFont = 32.f;
    Button& undo = kit::CaptionButton("UndoEdit", workspace, At(12.f, kUndoY, codeWidth, kThumb),
                                      "Undo", codeFont, Palette::ButtonQuiet, Palette::TextPrimary);
    Button& redo = kit::CaptionButton(
        "RedoEdit", workspace, At(kCanvasWidth - 12.f - codeWidth, kUndoY, codeWidth, kThumb),
        "Redo", codeFont, Palette::ButtonQuiet, Palette::TextPrimary);
    engine::KeyShortcut::Add(undo.sceneObject(),
                             {{engine::Key::U}, {engine::Key::Z, engine::KeyModifiers::Ctrl}});
    engine::KeyShortcut::Add(redo.sceneObject(), {{engine::Key::Z, engine::KeyModifiers::Ctrl |
                                                                       engine::KeyModifiers::Shift},
                                                  {engine::Key::Y, engine::KeyModifiers::Ctrl}});

    auto& ui = workspace.AddComponent<LevelEditor::UIManager>();
    engine::SceneFields<LevelEditor::UIManager>::Wire(
        ui, {.pieceSelectionPanel = &palette,
             .playPanel = &play,
             .board = &board,
             .movesPanel = &moves,
             .levelInputField = header.field,
             .loadBtn = header.load,
             .saveBtn = header.save,
             .playBtn = header.play,
             .modePanel = &tabs,
             .warningTxt = &warningTxt,
             .noticeTxt = &noticeTxt,
             .confirmPanel = &confirm,
             .undoBtn = &undo,
             .redoBtn = &redo,
             .clearBtn = &clearBoard,
             .levelTextColor = Palette::TextPrimary,
             .invalidLevelTextColor = Palette::ButtonDanger});
    header.load->onClick.Subscribe(&ui, &LevelEditor::UIManager::OnLoadLevel);
    header.save->onClick.Subscribe(&ui, &LevelEditor::UIManager::OnClickSave);
    header.play->onClick.Subscribe(&ui, &LevelEditor::UIManager::OnClickPlay);
    undo.onClick.Subscribe(&ui, &LevelEditor::UIManager::OnClickUndo);
    redo.onClick.Subscribe(&ui, &LevelEditor::UIManager::OnClickRedo);
    clearBoard.onClick.Subscribe(&ui, &LevelEditor::UIManager::OnClickClearBoard);
    // Level codes, in the corners above the board.
    // Upright they stand clear of the board's corner tiles: narrow, in a
    // caption small enough for one line.
    Button& copyCode =
        kit::CaptionButton("CopyCode", workspace, At(12.f, 1610.f, codeWidth, kThumb), "Copy code",
                           codeFont, Palette::ButtonQuiet, Palette::TextPrimary);
    Button& openCode = kit::CaptionButton(
        "OpenCode", workspace, At(kCanvasWidth - 12.f - codeWidth, 1610.f, codeWidth, kThumb),
        "Open code", codeFont, Palette::ButtonQuiet, Palette::TextPrimary);
    copyCode.onClick.Subscribe(&ui, &LevelEditor::UIManager::OnClickCopyCode);
    openCode.onClick.Subscribe(&ui, &LevelEditor::UIManager::OnClickOpenCode);

    // Where the book lives in the browser, the designer takes it out as a
    // file and brings one in: on the design tab, beside the two sides.
    if (engine::Device::CanExchangeFiles()) {
        SceneObject& panel = palette.sceneObject();
        // A smaller caption than the other buttons': both words fit on one
        // line of a button this narrow.
        const float y = 320.f, w = 180.f, h = kThumb, font = 34.f;
        Button& import = kit::CaptionButton("ImportButton", panel, At(20.f, y, w, h), "Import",
                                            font, Palette::ButtonQuiet, Palette::TextPrimary);
        Button& exportBook = kit::CaptionButton("ExportButton", panel, At(840.f, y, w, h), "Export",
                                                font, Palette::ButtonQuiet, Palette::TextPrimary);
        import.onClick.Subscribe(&ui, &LevelEditor::UIManager::OnClickImport);
        exportBook.onClick.Subscribe(&ui, &LevelEditor::UIManager::OnClickExport);
    }

    // The level field's number pad, right under the header over the board
    // and the code buttons, drawn over everything but the question.
    BuildNumberPad(workspace, *header.field,
                   {kit::kTop, {0.f, kHeaderY - kCanvasHeight}, kNumberPadSize});
    confirm.sceneObject().SetAsLastSibling();

    // Upright on a screen taller than the layout: the rows above the panels
    // keep their places from the top edge (the coordinate labels with the
    // board), the panels take the extra height.
    for (const char* name :
         {"Header", "Notice", "Warning", "Tabs", "CopyCode", "OpenCode", "UndoEdit", "RedoEdit"})
        if (SceneObject* o = workspace.Find(name))
            HoldToTop(*o->GetComponent<RectTransform>(), kCanvasHeight);
    if (SceneObject* labels = workspace.Find("Coordinates"))
        engine::RectPlacement::Span({0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {},
                                    {kCanvasWidth, kCanvasHeight})
            .ApplyTo(*labels->GetComponent<RectTransform>());
    for (const char* panel : {"PiecePalette", "MovesPanel", "PlayPanel"})
        if (SceneObject* o = workspace.Find(panel)) StretchTabPanel(*o);

    ArrangeSideways(workspace);
    BuildKeyboardCursor(board, kEditorCenterHeight);
    SceneObject::Create("InputManager").AddComponent<InputManager>();
}

void BuildEditorStart() {
    // The game's start scene (the managers, the shared panels with the
    // loading cover, the sound switch, the screenshot service) with its
    // loader pointed at the editor, so a play test runs among the same
    // single instances as a game.
    BuildStartScene(kEditorScene);
}

} // namespace scenes
