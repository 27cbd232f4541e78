#include "engine/text/catalogue.h"
#include "scenes/main/screens.h"

#include <array>

#include "engine/audio/clip_synth.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/level_tile_ui.h"
#include "screens/levels_panel.h"
#include "screens/scene_fields.h"
#include "screens/star_text.h"

namespace scenes::main_scene {

using engine::SceneObject;
using engine::Vector2;
using namespace kit;
namespace N = Art::SpriteNames;

namespace {

// Six columns of ten rows: sixty levels to a page on a portrait screen.
constexpr Vector2 kLevelCell{160.f, 136.f};
constexpr int kColumns = 6, kRows = 10;
// Held sideways the same page is ten columns of six rows under one bar of
// the title, the pages and the star total; a cell a little taller, so it
// stays a thumb's size against the short side.
constexpr Vector2 kSidewaysCell{160.f, 140.f};
constexpr Vector2 kSidewaysSpacing{12.f, 8.f};
constexpr int kSidewaysColumns = 10, kSidewaysRows = 6;
static_assert(kColumns * kRows == kSidewaysColumns * kSidewaysRows);
// The bar over the grid keeps to the grid's width, measured from the middle
// of the screen, so a screen wider than the layout leaves no gap between
// the back button and the first column.
constexpr float kSidewaysHalfWidth =
    (kSidewaysColumns * kSidewaysCell.x + (kSidewaysColumns - 1) * kSidewaysSpacing.x) / 2.f;

engine::Template<LevelTileUI> LevelTileTemplate() {
    return engine::Template<LevelTileUI>([]() -> LevelTileUI& {
        auto& object = SceneObject::Create("LevelTile");
        object.AddComponent<engine::RectTransform>().sizeDelta = kLevelCell;
        // The whole cell takes the press; what it shows sits on a face that
        // can shake while the grid keeps the cell in place.
        AddImage(object, N::White, engine::Color{0.f, 0.f, 0.f, 0.f});
        auto& button = object.AddComponent<engine::Button>();
        auto& tile = object.AddComponent<LevelTileUI>();
        // The level being played: an accent edge around its card.
        auto& current = Stretched("Current", object, -7.f, -7.f, -7.f, -7.f);
        AddImage(current, N::Card, Palette::ButtonAccent, false);
        current.SetActive(false);
        auto& face = Stretched("Face", object);
        auto& card = AddImage(face, N::Card, Palette::LevelTile, false);
        button.SetImage(&card);
        auto& number = Label("Number", face, {kTop, {0.f, -10.f}, {150.f, 74.f}}, "", 54.f,
                             Palette::TextPrimary, true);
        auto& stars = Node("Stars", face, {kBottom, {0.f, 16.f}, {132.f, 40.f}});
        std::array<engine::Image*, 3> images{};
        for (int i = 0; i < 3; ++i) {
            auto& star = Node("Star", stars, {kCentre, {(i - 1) * 42.f, 0.f}, {40.f, 40.f}});
            images[static_cast<std::size_t>(i)] =
                &AddImage(star, N::StarEmpty, engine::Color::White(), false);
        }
        // A locked level keeps its number, dimmed on a darker card, with a
        // lock where the stars would be: nothing lies over anything else, so
        // nothing shows through while the panel fades in.
        auto& lock = Node("Lock", face, {kBottom, {0.f, 12.f}, {48.f, 48.f}});
        AddImage(lock, N::IconLock, Palette::TextDisabled, false);
        // A best result that followed a hint: a small bulb in the corner.
        auto& hinted = Node("HintMark", face, {kTopRight, {-5.f, -5.f}, {40.f, 40.f}});
        AddImage(hinted, N::IconHint, Palette::Star, false);
        hinted.SetActive(false);
        engine::SceneFields<LevelTileUI>::Wire(tile, &number, &lock, images,
                                               {Sprite(N::StarFilled), Sprite(N::StarEmpty)});
        engine::SceneFields<LevelTileUI>::SetLook(tile,
                                                  {face.GetComponent<engine::RectTransform>(),
                                                   &card,
                                                   {Palette::LevelTile, Palette::ButtonDisabled},
                                                   {Palette::TextPrimary, Palette::TextDisabled},
                                                   &stars,
                                                   &current,
                                                   &hinted});
        return tile;
    });
}

} // namespace

LevelsPanel& BuildLevelsPanel(SceneObject& ui) {
    auto& panel = HiddenPanel<LevelsPanel>("LevelsPanel", ui);
    auto& object = panel.sceneObject();
    // Opaque: the level select takes the whole screen, board included.
    AddImage(object, {}, Palette::BackgroundMiddle);

    auto& back = IconButton("Back", object, {kTopLeft, {40.f, -44.f}, {140.f, 140.f}}, N::IconBack,
                            Palette::ButtonQuiet, Palette::Icon);
    back.onClick.Subscribe(&panel, &LevelsPanel::Back);
    engine::KeyShortcut::Add(back.sceneObject(), {{engine::Key::Escape}});
    Sideways(back.sceneObject(), {kTop, {-kSidewaysHalfWidth + 70.f, -24.f}, {140.f, 140.f}});
    auto& title = Label("Title", object, {kTop, {0.f, -56.f}, {560.f, 116.f}},
                        engine::Tr("levels.title"), 84.f, Palette::TextPrimary, true);
    // Centred at the top, as upright.
    Sideways(title.sceneObject(), {kTop, {0.f, -36.f}, {380.f, 116.f}});
    Sideways(StarTotal(object, {kTopRight, {-40.f, -58.f}, {250.f, 112.f}}),
             {kTop, {kSidewaysHalfWidth - 125.f, -38.f}, {250.f, 112.f}});

    auto& grid = SceneObject::Create("Grid", &object);
    auto& gridRect = grid.AddComponent<engine::RectTransform>();
    gridRect.anchorMin = {0.f, 1.f};
    gridRect.anchorMax = {1.f, 1.f};
    gridRect.pivot = {0.5f, 1.f};
    gridRect.anchoredPosition = {0.f, -214.f};
    gridRect.sizeDelta = {0.f, kRows * kLevelCell.y + (kRows - 1) * 10.f};
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = kLevelCell;
    layout.cellSpacing = {12.f, 10.f};
    layout.columns = kColumns;
    const float sidewaysHeight =
        kSidewaysRows * kSidewaysCell.y + (kSidewaysRows - 1) * kSidewaysSpacing.y;
    SidewaysSpan(grid, engine::RectPlacement::Span({0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f},
                                                   {0.f, -186.f}, {0.f, sidewaysHeight}));
    SidewaysOf(grid).Shape(layout, {kSidewaysCell, kSidewaysSpacing, kSidewaysColumns});

    // The pages of a book longer than one page, below the grid.
    auto& bar = Node("PageBar", object, {kBottom, {0.f, 40.f}, {1000.f, 150.f}});
    auto& previousPage = IconButton("PreviousPage", bar, {kLeft, {0.f, 0.f}, {150.f, 150.f}},
                                    N::IconPrevious, Palette::ButtonQuiet, Palette::Icon);
    previousPage.onClick.Subscribe(&panel, &LevelsPanel::OnClickPreviousPage);
    auto& pageText = Label("Page", bar, {kCentre, {0.f, 0.f}, {600.f, 90.f}}, "", 52.f,
                           Palette::TextSecondary, true);
    auto& nextPage = IconButton("NextPage", bar, {kRight, {0.f, 0.f}, {150.f, 150.f}}, N::IconNext,
                                Palette::ButtonQuiet, Palette::Icon);
    nextPage.onClick.Subscribe(&panel, &LevelsPanel::OnClickNextPage);
    // Sideways the pages are turned in the top bar, between the back
    // button and the title.
    constexpr float kSidewaysPageBarWidth = 480.f;
    Sideways(bar, {kTop,
                   {-kSidewaysHalfWidth + 150.f + kSidewaysPageBarWidth / 2.f, -24.f},
                   {kSidewaysPageBarWidth, 150.f}});
    Sideways(pageText.sceneObject(), {kCentre, {0.f, 0.f}, {190.f, 90.f}});
    bar.SetActive(false);
    engine::SceneFields<LevelsPanel>::SetPaging(panel, kColumns * kRows, &bar, &previousPage,
                                                &nextPage, &pageText);
    engine::SceneFields<LevelsPanel>::SetLockedClip(panel, engine::ClipSynth::Locked());

    engine::SceneFields<LevelsPanel>::Wire(panel, &layout, LevelTileTemplate());
    // The grid settles into place as the panel fades in.
    AddPanelAnimator(panel, Motion::Settle, &grid);
    return panel;
}

} // namespace scenes::main_scene
