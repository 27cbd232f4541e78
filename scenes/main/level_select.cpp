#include "scenes/main/screens.h"

#include <array>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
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

} // namespace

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

} // namespace scenes::main_scene
