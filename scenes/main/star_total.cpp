/*
 * Builds a pill-shaped badge with a star icon and a text for the number, none of which takes the
 * pointer.
 */
#include "scenes/main/screens.h"

#include "engine/core/scene_object.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/star_text.h"

namespace scenes::main_scene {

using engine::SceneObject;
using namespace kit;
namespace N = Art::SpriteNames;

SceneObject& StarTotal(SceneObject& parent, const Place& place) {
    auto& stars = Node("StarTotal", parent, place);
    AddImage(stars, N::Pill, Palette::ButtonQuiet, false);
    auto& starIcon = Node("Icon", stars, {kLeft, {22.f, 2.f}, {80.f, 80.f}});
    AddImage(starIcon, N::StarFilled, engine::Color::White(), false);
    auto& starCount = Node("Count", stars, {kLeft, {104.f, 0.f}, {130.f, 90.f}});
    AddText(starCount, "0", 56.f, Palette::TextPrimary, true);
    // StarText goes on the object that already holds the text, so both components share it; "0" is
    // just the starting text.
    starCount.AddComponent<StarText>();
    return stars;
}

} // namespace scenes::main_scene
