// support/fitting_scene_fields.h: the one way scenes and tests set the scene
// fields of the camera and sprite fitting components, which stay private to
// everyone else. A second specialisation elsewhere would clash.
#pragma once

#include <utility>

#include "engine/render/gradient.h"
#include "engine/ui/graphic.h"
#include "support/auto_camera_sizer.h"
#include "support/camera_framing.h"
#include "support/gradient_sprite_renderer.h"
#include "support/points_feedback.h"
#include "support/sprite_render_resizer.h"

template <>
struct engine::SceneFields<AutoCameraSizer> {
    static void SetMinAspect(AutoCameraSizer& sizer, float minAspect) {
        sizer._minAspect = minAspect;
    }
};

template <>
struct engine::SceneFields<CameraFraming> {
    // Before creation: the first framing uses them.
    static void Wire(CameraFraming& framing, CameraFraming::Framing how,
                     SpriteRenderReSizer* backdrop) {
        framing._framing = std::move(how);
        framing._backdrop = backdrop;
    }
    // Before creation: a world point a panel is fitted to, kept where the
    // whole world's view shows it.
    static void AddMarker(CameraFraming& framing, engine::SceneObject& marker) {
        framing._markers.push_back({&marker, {}});
    }
};

template <>
struct engine::SceneFields<SpriteRenderReSizer> {
    static void SetWorldRelSize(SpriteRenderReSizer& resizer, engine::Vector2 size) {
        resizer._worldRelSize = size;
    }
};

template <>
struct engine::SceneFields<GradientSpriteRenderer> {
    // Before creation: the first build uses them.
    static void SetGradient(GradientSpriteRenderer& renderer, engine::Gradient gradient) {
        renderer._gradient = std::move(gradient);
    }
    static void SetPivot(GradientSpriteRenderer& renderer, engine::Vector2 pivot) {
        renderer._pivot = pivot;
    }
};

template <>
struct engine::SceneFields<PointsFeedback> {
    static void SetText(PointsFeedback& feedback, engine::Text* text) { feedback._text = text; }
    static void SetLifeTime(PointsFeedback& feedback, float seconds) {
        feedback._lifeTime = seconds;
    }
};
