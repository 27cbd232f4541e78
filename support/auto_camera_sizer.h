// support/auto_camera_sizer.h: AutoCameraSizer, which sizes the orthographic
// camera on its object so the game world is WORLD_SIZE units wide on any
// portrait screen. A screen squatter than _minAspect (height over width) is
// sized as if it had that shape: its height shows WORLD_SIZE x _minAspect
// units and it sees more than WORLD_SIZE across. It sizes once; a later
// change of the screen is not followed.
#pragma once

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "support/i_inilizable.h"

class AutoCameraSizer : public engine::Component, public IInilizable {
public:
    static constexpr float WORLD_SIZE = 7.0f;

    bool Initialized() const override { return _initialized; }
    // Sizes the camera the first time; later calls do nothing. Without a
    // camera on the object: InvalidOperationError, and it stays uninitialized.
    void Init() override;

protected:
    void Awake() override { Init(); }

private:
    float _minAspect = 0.f;
    engine::Ref<engine::Camera> _camera;
    bool _initialized = false;

    template <class>
    friend struct engine::SceneFields;
};
