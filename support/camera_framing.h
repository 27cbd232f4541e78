// support/camera_framing.h: CameraFraming, which keeps the orthographic
// camera on its object framed for the screen's shape. The scene gives the
// framing: for a screen size, the camera's size and the world point at the
// middle of the view. It frames at creation and again whenever the screen
// changes size (a window resized, a phone turned), inside the change, so
// the frame that follows reads positions already framed. A backdrop it is
// given moves with the view and is stretched over it, a little beyond each
// edge, so no screen shape shows past it: after any number of changes the
// view is exactly the one a fresh start at that size frames.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "support/sprite_render_resizer.h"

class CameraFraming : public engine::Component {
public:
    struct View {
        float orthographicSize = 5.f;
        engine::Vector2 centre;
    };
    using Framing = std::function<View(engine::Vector2 screenSize)>;

    // How much of the view the backdrop covers, along each axis.
    static constexpr float BACKDROP_COVER = 1.025f;

    // The camera's size and place for the screen as it is now.
    void Frame();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScreenOnSizeChanged();

    Framing _framing;
    engine::Ref<SpriteRenderReSizer> _backdrop;
    engine::Ref<engine::Camera> _camera;

    template <class>
    friend struct engine::SceneFields;
};
