/*
 * Works out a graphic's group-faded colour, limits an image's fill, and writes image and text
 * state to JSON.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Color Graphic::EffectiveColor() const {
    Color c = _color;
    // The walk starts at the graphic's own object and multiplies: two nested groups at 0.5 leave
    // an opaque colour at alpha 0.25.
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>()) c.a *= g->alpha();
    return c;
}

void Image::SetFillAmount(float f) {
    _fillAmount = std::clamp(f, 0.f, 1.f);
}

void Image::Dump(nlohmann::json& entry) const {
    nlohmann::json image;
    image["sprite"] = _sprite ? _sprite->Name() : std::string();
    image["fill"] = _fillAmount;
    entry["image"] = image;
}

void Text::Dump(nlohmann::json& entry) const {
    entry["text"] = _text;
}

} // namespace engine
