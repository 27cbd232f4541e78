#include "support/camera_framing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"

namespace {

// Eases in and out, so the glide neither jolts at its start nor stops dead.
float SmoothStep(float t) {
    return t * t * (3.f - 2.f * t);
}

} // namespace

void CameraFraming::Awake() {
    _camera = GetComponent<engine::Camera>();
    for (Marker& marker : _markers)
        if (marker.object) {
            const engine::Vector3 at = marker.object->transform().localPosition();
            marker.rest = {at.x, at.y};
        }
    Frame();
}

void CameraFraming::OnEnable() {
    engine::Screen::SizeChanged().Subscribe(this, &CameraFraming::ScreenOnSizeChanged);
}

void CameraFraming::OnDisable() {
    engine::Screen::SizeChanged().Unsubscribe(this, &CameraFraming::ScreenOnSizeChanged);
}

void CameraFraming::ScreenOnSizeChanged() {
    Frame();
}

engine::Vector2 CameraFraming::ScreenSize() const {
    return {static_cast<float>(std::max(1, engine::Screen::width())),
            static_cast<float>(std::max(1, engine::Screen::height()))};
}

CameraFraming::View CameraFraming::Target(int content) const {
    return _framing(ScreenSize(), content);
}

void CameraFraming::Frame() {
    _gliding = false;
    if (!_camera || !_framing) return;
    Show(Target(_content));
}

void CameraFraming::FrameContent(int content, bool glide) {
    if (content == _content) return;
    _content = content;
    if (!_camera || !_framing) return;
    if (!glide) {
        Frame();
        return;
    }
    _from = {_camera->orthographicSize(),
             {transform().localPosition().x, transform().localPosition().y}};
    _to = Target(content);
    _glideTime = 0.f;
    _gliding = true;
}

void CameraFraming::Update() {
    if (!_gliding) return;
    _glideTime += engine::Runtime::Current().DeltaTime();
    const float t = std::clamp(_glideTime / EASE_SECONDS, 0.f, 1.f);
    const float s = SmoothStep(t);
    // The size eases by ratio, so the zoom feels even all the way; the
    // centre follows in step.
    View view;
    view.orthographicSize =
        _from.orthographicSize * std::pow(_to.orthographicSize / _from.orthographicSize, s);
    view.centre = _from.centre + (_to.centre - _from.centre) * s;
    if (t >= 1.f) {
        view = _to;
        _gliding = false;
    }
    Show(view);
}

void CameraFraming::Show(const View& view) {
    _camera->SetOrthographicSize(view.orthographicSize);
    engine::Transform& camera = transform();
    camera.SetLocalPosition({view.centre.x, view.centre.y, camera.localPosition().z});
    const engine::Vector2 screen = ScreenSize();
    if (!_markers.empty()) {
        // A marker shows at the same place on screen as in the whole
        // world's view: its offset from the middle scales with the size.
        const View whole = _framing(screen, kWhole);
        const float scale = view.orthographicSize / whole.orthographicSize;
        for (Marker& marker : _markers) {
            if (!marker.object) continue;
            engine::Transform& at = marker.object->transform();
            const engine::Vector2 placed = view.centre + (marker.rest - whole.centre) * scale;
            at.SetLocalPosition({placed.x, placed.y, at.localPosition().z});
        }
    }
    if (!_backdrop) return;
    engine::Transform& backdrop = _backdrop->transform();
    backdrop.SetLocalPosition({view.centre.x, view.centre.y, backdrop.localPosition().z});
    // Twice the half extents, written the way the view's sides are.
    const float aspect = screen.x / screen.y;
    const float size = view.orthographicSize;
    _backdrop->Resize({2.f * BACKDROP_COVER * size * aspect, 2.f * BACKDROP_COVER * size});
}
