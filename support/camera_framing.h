// support/camera_framing.h: CameraFraming, which keeps the orthographic
// camera on its object framed for the screen's shape and for what the scene
// shows now. The scene gives the framing: for a screen size and a content
// (the scene's own measure of how much of its world is in use, kWhole for
// all of it), the camera's size and the world point at the middle of the
// view. It frames at creation and again whenever the screen changes size (a
// window resized, a phone turned), inside the change, so the frame that
// follows reads positions already framed. A new content is framed at once
// or eased towards over a short glide.
//
// A backdrop it is given moves with the view and is stretched over it, a
// little beyond each edge, so no screen shape shows past it: after any
// number of changes the view is exactly the one a fresh start at that size
// frames. Markers it is given (the world points the screen's panels are
// fitted to) stay where the whole world's view puts them on screen, however
// close the camera comes.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "support/sprite_render_resizer.h"

class CameraFraming : public engine::Component {
public:
    struct View {
        float orthographicSize = 5.f;
        engine::Vector2 centre;
        friend bool operator==(const View&, const View&) = default;
    };
    // The content that stands for the whole world.
    static constexpr int kWhole = -1;
    using Framing = std::function<View(engine::Vector2 screenSize, int content)>;

    // How much of the view the backdrop covers, along each axis.
    static constexpr float BACKDROP_COVER = 1.025f;
    // How long the camera glides to a new content.
    static constexpr float EASE_SECONDS = 0.45f;

    // The camera's size and place for the screen and content as they are
    // now, at once (a glide under way ends).
    void Frame();
    // Frames `content`: gliding there from the view shown now, or at once.
    // The same content again changes nothing.
    void FrameContent(int content, bool glide);
    int Content() const { return _content; }
    bool Gliding() const { return _gliding; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Marker {
        engine::Ref<engine::SceneObject> object;
        engine::Vector2 rest; // where it stands in the whole world's view
    };

    void ScreenOnSizeChanged();
    engine::Vector2 ScreenSize() const;
    View Target(int content) const;
    void Show(const View& view);

    Framing _framing;
    engine::Ref<SpriteRenderReSizer> _backdrop;
    std::vector<Marker> _markers;
    engine::Ref<engine::Camera> _camera;
    int _content = kWhole;
    bool _gliding = false;
    View _from, _to;
    float _glideTime = 0.f;

    template <class>
    friend struct engine::SceneFields;
};
