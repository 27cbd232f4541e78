// engine/ui/back_handler.h: BackHandler, something on screen that Escape (a
// gamepad's B) closes without being a control with an Escape shortcut: an
// open menu. Of all that Escape could close at a press, only the one drawn on
// top does (engine/ui/control_keys.h).
#pragma once

namespace engine {

class SceneObject;

class BackHandler {
public:
    virtual ~BackHandler() = default;
    // Whether Escape would close something now.
    virtual bool CanGoBack() const = 0;
    virtual void GoBack() = 0;
    // What is closed: it takes the press only while nothing covers its middle.
    virtual SceneObject& BackLayer() = 0;
};

} // namespace engine
