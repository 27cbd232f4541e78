/*
 * Asks the framing function for a view of the current screen and applies it to the camera and, if
 * there is one, the backdrop. Creation and the size event both lead to Frame, which works
 * everything out afresh instead of adjusting the last result.
 */
#include "support/camera_framing.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/screen.h"

void CameraFraming::Awake() {
    _camera = GetComponent<engine::Camera>();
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

void CameraFraming::Frame() {
    if (!_camera || !_framing) return;
    // A side of zero counts as 1 pixel, so the aspect below never divides by zero.
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    const float height = static_cast<float>(std::max(1, engine::Screen::height()));
    const View view = _framing({width, height});
    _camera->SetOrthographicSize(view.orthographicSize);
    engine::Transform& camera = transform();
    camera.SetLocalPosition({view.centre.x, view.centre.y, camera.localPosition().z});
    if (!_backdrop) return;
    engine::Transform& backdrop = _backdrop->transform();
    backdrop.SetLocalPosition({view.centre.x, view.centre.y, backdrop.localPosition().z});
    // Twice the half extents, written the way the view's sides are.
    const float aspect = width / height;
    const float size = view.orthographicSize;
    // With size 5 on a 1000 x 2000 screen the view is 5 x 10 units and the backdrop 5.125 x 10.25.
    _backdrop->Resize({2.f * BACKDROP_COVER * size * aspect, 2.f * BACKDROP_COVER * size});
}
