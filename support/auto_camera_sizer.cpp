/*
 * Sets the camera's orthographic size once, from the screen's height over its width.
 */
#include "support/auto_camera_sizer.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/screen.h"

void AutoCameraSizer::Init() {
    if (_initialized) return;
    _camera = GetComponent<engine::Camera>();
    if (!_camera) throw engine::InvalidOperationError();
    float ratio =
        static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    // A 1080 x 1920 screen has ratio 1.78, which gives a size of 1.78 * 7 * 0.5 = 6.22.
    ratio = std::max(ratio, _minAspect);
    // The orthographic size is half the visible height.
    _camera->SetOrthographicSize(ratio * WORLD_SIZE * 0.5f);
    _initialized = true;
}
