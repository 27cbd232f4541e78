#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"

namespace engine {

Image* Button::image() const {
    if (_image) return _image.Get();
    return GetComponent<Image>();
}

Color Button::CurrentTint() const {
    if (!_interactable) return disabledTint;
    return _pressed ? pressedTint : normalTint;
}

void Button::OnPointerClick() {
    if (!_interactable || !isActiveAndEnabled()) return;
    onClick.Raise();
}

void Button::Dump(nlohmann::json& entry) const {
    entry["button"] = {{"interactable", _interactable}};
}

} // namespace engine
