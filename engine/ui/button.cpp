#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Image* Button::image() const {
    if (_image) return _image.Get();
    return GetComponent<Image>();
}

Color Button::CurrentTint() const {
    if (!_interactable) return disabledTint;
    if (_pressed) return pressedTint;
    return _hovered ? hoverTint : normalTint;
}

void Button::OnPointerClick() {
    if (!_interactable || !isActiveAndEnabled()) return;
    onClick.Raise();
}

void Button::Dump(nlohmann::json& entry) const {
    entry["button"] = {{"interactable", _interactable}};
    if (_pressed) entry["button"]["pressed"] = true;
    if (_hovered) entry["button"]["hovered"] = true;
    // Where a finger finds it: left, top, width and height in pixels from
    // the top left of the screen, as scripts count.
    if (auto* rect = GetComponent<RectTransform>()) {
        const Rect r = rect->screenRect();
        entry["button"]["screen"] = {r.x, static_cast<float>(Screen::height()) - (r.y + r.height),
                                     r.width, r.height};
    }
    // Whether it is drawn at all: a control faded out or shrunk to nothing
    // is no neighbour a text could run under.
    const Image* face = image();
    const Vector2 scale = UiScale(sceneObject());
    entry["button"]["shown"] = face && face->EffectiveColor().a > 0.f && scale.x != 0.f &&
                               scale.y != 0.f && isActiveAndEnabled();
}

} // namespace engine
