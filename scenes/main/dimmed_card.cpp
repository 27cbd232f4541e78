/*
 * Lays a dimming image over a panel and adds a card to it, returned so that the caller can parent
 * its content there.
 */
#include "scenes/main/screens.h"

#include "engine/core/scene_object.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace scenes::main_scene {

using engine::SceneObject;
using engine::Vector2;
using namespace kit;
namespace N = Art::SpriteNames;

SceneObject& DimmedCard(SceneObject& panelObject, Vector2 cardSize, float lift,
                        std::optional<Vector2> sidewaysSize) {
    auto& dim = Stretched("Dim", panelObject);
    AddImage(dim, {}, Palette::Overlay);
    auto& card = Node("Card", panelObject, {kCentre, {0.f, lift}, cardSize});
    AddImage(card, N::Panel, Palette::Panel);
    // Without a sideways size this placement reuses cardSize; its offset is zero, so lift affects
    // only the first placement.
    Sideways(card, {kCentre, {0.f, 0.f}, sidewaysSize.value_or(cardSize)});
    return card;
}

} // namespace scenes::main_scene
