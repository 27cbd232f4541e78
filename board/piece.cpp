/*
 * Plays a piece's changes of side, size, tilt and opacity as coroutines that advance by frame
 * time. An animated change stops the running routines before starting its own, since they write
 * the same transform and face opacity. The side is recorded before its animation runs, so the
 * routines read _flip as the new side and work out the one being left. _tilt and _faceAlpha hold
 * where a lean or a fade stands, so the next one can start from there. A finished hide goes
 * through Leave.
 */
#include "board/piece.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/debug_format.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "support/player_settings.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector3 Uniform(float s) {
    return {s, s, s};
}

// With reduced motion a flip is a quick fade through a faint piece (the side
// changes while it is faintest) and a piece appears or goes by fading.
constexpr float kFadeSeconds = 0.08f;
constexpr float kFaintAlpha = 0.15f;

} // namespace

Quaternion Piece::UnflippedPose() {
    return Quaternion::Identity();
}

Quaternion Piece::FlippedPose() {
    return Quaternion::AngleAxis(180.f, Vector3::Up());
}

void Piece::SetFlip(bool flip, bool animate, std::optional<Vector2> axis) {
    if (flip == _flip) return;
    SetFlipValue(flip);
    if (!animate) {
        transform().SetRotation(RestPose());
        return;
    }
    if (!axis) throw engine::InvalidArgumentError();
    StopAllRoutines();
    if (PlayerSettings::ReducedMotion()) {
        StartRoutine(FadeFlipAnim());
        return;
    }
    StartRoutine(FlipAnim(flip, *axis));
}

void Piece::SetFaceAlpha(float alpha) {
    _faceAlpha = alpha;
    for (engine::SpriteRenderer* renderer : spRenderers)
        if (renderer) {
            engine::Color c = renderer->color();
            c.a = alpha;
            renderer->SetColor(c);
        }
}

engine::Routine Piece::FadeAnim(float targetAlpha, float seconds) {
    // The speed comes from the distance left, so a fade takes `seconds` wherever it starts: from 1
    // to 0.15 in 0.08 s it runs at about 10.6 per second. `seconds` must be above zero.
    const float speed = std::fabs(targetAlpha - _faceAlpha) / seconds;
    while (std::fabs(_faceAlpha - targetAlpha) > engine::kEpsilon) {
        SetFaceAlpha(
            engine::MoveTowards(_faceAlpha, targetAlpha, speed * engine::Time::DeltaTime()));
        co_await engine::NextFrame{};
    }
    SetFaceAlpha(targetAlpha);
}

engine::Routine Piece::FadeFlipAnim() {
    // The side being left shows until the piece is faint (whatever a wobble
    // left behind), then the new side comes up in its rest pose.
    transform().SetLocalScale(Vector3::One());
    transform().SetRotation(_flip ? UnflippedPose() : FlippedPose());
    co_await FadeAnim(kFaintAlpha, kFadeSeconds);
    transform().SetRotation(RestPose());
    co_await FadeAnim(1.f, kFadeSeconds);
}

engine::Routine Piece::FlipAnim(bool flip, Vector2 axis) {
    axis = axis.Normalized();
    const Vector3 turnAxis{axis.x, axis.y, 0.f};
    // Start from the pose of the side being left, whatever a wobble or an
    // earlier flip about another axis left behind.
    const Quaternion initialRotation = flip ? UnflippedPose() : FlippedPose();
    SetFaceAlpha(1.f);
    transform().SetRotation(initialRotation);
    transform().SetLocalScale(Vector3::One());
    float normalized = 0.f;
    const Vector3 initialScale = transform().localScale();
    const Vector3 swollenScale = initialScale * 1.2f;
    while (normalized < 1.f) {
        // Runs from 0 to 1 in a quarter of a second. At 0.25 the piece has turned 45 degrees and
        // stands at scale 1.1; at 0.5 it is edge-on at 1.2, then shrinks back.
        normalized = engine::MoveTowards(normalized, 1.f, 4.f * engine::Time::DeltaTime());
        transform().SetRotation(Quaternion::AngleAxis(180.f * normalized, turnAxis) *
                                initialRotation);
        transform().SetLocalScale(
            normalized < 0.5f
                ? engine::Lerp(initialScale, swollenScale, 2.f * normalized)
                : engine::Lerp(swollenScale, initialScale, 2.f * (normalized - 0.5f)));
        co_await engine::NextFrame{};
        if (engine::Log::DebugEnabled()) engine::Log::Debug(BoardDebug::PlainDecimal(normalized));
    }
    co_await engine::NextFrame{};
    // About the up axis this is the other side's rest pose; about another axis the same face shows
    // but lies turned in the board plane, by 180 degrees for a horizontal axis.
    transform().SetRotation(Quaternion::AngleAxis(180.f, turnAxis) * initialRotation);
    transform().SetLocalScale(Vector3::One());
}

// The speed is spent along the diagonal of the three components, so each moves at speed / 1.732:
// Show's growth from 0.1 to 1 at speed 9 covers about 1.56 and takes about 0.17 s. Stopping the
// routine early drops `completed`.
engine::Routine Piece::ScaleAnim(float targetScale, float speed, std::function<void()> completed) {
    const Vector3 target = Uniform(targetScale);
    while (std::fabs(transform().localScale().x - targetScale) > engine::kEpsilon) {
        transform().SetLocalScale(engine::MoveTowards(transform().localScale(), target,
                                                      speed * engine::Time::DeltaTime()));
        co_await engine::NextFrame{};
    }
    transform().SetLocalScale(target);
    if (completed) completed();
}

// From scale 1 to 1.1 at speed 0.5 with a 10 degree lean, the tilt runs at 50 degrees per second
// and arrives after 0.2 s, the scale after about 0.35 s. If the scale already stands at its
// target, the loop is skipped and the tilt stays as it was.
engine::Routine Piece::ScaleAndRotateAnim(float targetScale, float targetRot, float speed,
                                          std::function<void()> completed) {
    const Vector3 target = Uniform(targetScale);
    // The tilt is timed by the scale's change along one component, so it
    // arrives before the scale does (the scale moves over three at once).
    const float rotateSpeed = std::fabs(targetRot - _tilt) /
                              std::fabs((targetScale - transform().localScale().x) / speed);
    while (std::fabs(transform().localScale().x - targetScale) > engine::kEpsilon) {
        const float dt = engine::Time::DeltaTime();
        transform().SetLocalScale(
            engine::MoveTowards(transform().localScale(), target, speed * dt));
        SetTilt(engine::MoveTowards(_tilt, targetRot, rotateSpeed * dt));
        if (engine::Log::DebugEnabled())
            engine::Log::Debug(
                fmt::format("Euler Angles:{}", BoardDebug::Angles(transform().localEulerAngles())));
        co_await engine::NextFrame{};
    }
    transform().SetLocalScale(target);
    if (completed) completed();
}

void Piece::SetTilt(float degrees) {
    _tilt = degrees;
    // Turned about the view axis after the rest pose: the side the piece
    // shows stays towards the viewer, whichever it is.
    transform().SetRotation(Quaternion::AngleAxis(degrees, Vector3::Forward()) * RestPose());
}

void Piece::Show(bool animate) {
    // Stops a hide still shrinking the piece, whose end would otherwise hand it on or destroy it
    // after it was shown again.
    StopAllRoutines();
    if (!animate) {
        SetFaceAlpha(1.f);
        transform().SetLocalScale(Uniform(1.f));
        return;
    }
    if (PlayerSettings::ReducedMotion()) {
        transform().SetLocalScale(Vector3::One());
        SetFaceAlpha(0.f);
        StartRoutine(FadeAnim(1.f, 2.f * kFadeSeconds));
        return;
    }
    SetFaceAlpha(1.f);
    transform().SetLocalScale(Uniform(0.1f));
    StartRoutine(ScaleAnim(1.f, 9.f));
}

void Piece::Hide() {
    StopAllRoutines();
    if (PlayerSettings::ReducedMotion()) {
        StartRoutine(FadeOutAndLeave());
        return;
    }
    StartRoutine(ScaleAnim(0.f, 11.f, [this] { Leave(); }));
}

engine::Routine Piece::FadeOutAndLeave() {
    co_await FadeAnim(0.f, 2.f * kFadeSeconds);
    Leave();
}

void Piece::Leave() {
    if (_whenHidden)
        _whenHidden(*this);
    else
        engine::Destroy(sceneObject());
}

void Piece::Renew() {
    SetHighlighting(false);
    // Needed even after the line above, which returns early when no wobble was on and so stops
    // nothing. The handler from SetWhenHidden is kept, so the piece can be parked again.
    StopAllRoutines();
    _flip = false;
    _tilt = 0.f;
    SetFaceAlpha(1.f);
    _holder = nullptr;
    transform().SetLocalPosition({});
    transform().SetLocalRotation(UnflippedPose());
    transform().SetLocalScale(Vector3::One());
}

void Piece::MarkAsComplete() {
    StopAllRoutines();
    transform().SetLocalScale(Vector3::One());
    StartRoutine(CompleteAnim());
}

// Each half moves 0.06 on three components, about 0.104 in all, so it takes about 0.15 s and the
// whole pulse 0.3 s.
engine::Routine Piece::CompleteAnim() {
    co_await ScaleAnim(1.06f, 0.7f);
    co_await ScaleAnim(1.f, 0.7f);
}

void Piece::SetHighlighting(bool highlighting) {
    if (highlighting == _highlighting) return;
    _highlighting = highlighting;
    StopAllRoutines();
    if (highlighting)
        StartRoutine(HighlightAnim());
    else
        StopHighlighting();
}

engine::Routine Piece::HighlightAnim() {
    transform().SetLocalScale(Vector3::One());
    for (engine::SpriteRenderer* renderer : spRenderers)
        if (renderer) renderer->SetSortingOrder(renderer->sortingOrder() + 1);
    SetTilt(0.f);
    // Ends only when the routines are stopped. Each round leans to a random side, then comes
    // upright at full size, so the next starts from the same pose.
    while (true) {
        const float tilt = engine::Random::Value() <= 0.5f ? 10.f : -10.f;
        co_await ScaleAndRotateAnim(1.1f, tilt, 0.5f);
        co_await ScaleAndRotateAnim(1.f, 0.f, 0.5f);
    }
}

void Piece::StopHighlighting() {
    // Takes back the raise made in HighlightAnim by one step rather than to a fixed value, so the
    // faces keep their order relative to each other.
    for (engine::SpriteRenderer* renderer : spRenderers)
        if (renderer) renderer->SetSortingOrder(renderer->sortingOrder() - 1);
    StopAllRoutines();
    transform().SetLocalScale(Vector3::One());
    _tilt = 0.f;
    transform().SetRotation(RestPose());
}

void Piece::Dump(nlohmann::json& entry) const {
    entry["piece"] = {{"x", Coordinate().x},
                      {"y", Coordinate().y},
                      {"flip", _flip},
                      {"highlighting", _highlighting},
                      {"screen", ScreenCentre()}};
    // How the piece stands now, for the animations' tests: its size, how far
    // its faces lean away from the viewer (0 degrees facing, 90 edge-on) and
    // how opaque it is.
    const Vector3 normal = transform().rotation() * Vector3{0.f, 0.f, 1.f};
    entry["piece"]["scale"] = transform().localScale().x;
    // The absolute value makes both sides read as 0 when facing, and the clamp keeps a rounding
    // result just above 1 from giving NaN in acos.
    entry["piece"]["lean"] =
        std::acos(std::clamp(std::fabs(normal.z), 0.f, 1.f)) * engine::kRad2Deg;
    entry["piece"]["alpha"] = _faceAlpha;
}
