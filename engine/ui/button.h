// engine/ui/button.h: Button, a control that raises onClick when clicked while
// interactable. Its image shows its state: a darker tint while held, a
// lighter one under a resting mouse, and a dimmed look while not
// interactable.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/graphic.h"

namespace engine {

class Button : public Component, public IPointerClickHandler {
public:
    Event<> onClick;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool i) { _interactable = i; }
    // The image that shows the button (found on the same object by default).
    Image* image() const;
    void SetImage(Image* image) { _image = image; }

    // The tints the button's image takes, multiplied into its own colour.
    Color normalTint = Color::White();
    Color pressedTint{0.72f, 0.72f, 0.72f, 1.f};
    // Lighter under a resting mouse (on the desktop), as a sign it can be
    // pressed.
    Color hoverTint{1.18f, 1.18f, 1.18f, 1.f};
    Color disabledTint{1.f, 1.f, 1.f, 0.45f};
    // The current tint, as the draw list applies it.
    Color CurrentTint() const;
    void SetPressed(bool pressed) { _pressed = pressed; }
    void SetHovered(bool hovered) { _hovered = hovered; }
    bool Pressed() const { return _pressed; }
    bool Hovered() const { return _hovered; }

    void OnPointerClick() override;
    void Dump(nlohmann::json& entry) const override;

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    Ref<Image> _image;
};

} // namespace engine
