// board/piece.h: Piece, the two-sided disc standing on a board tile. Its
// side (Flip) is the puzzle state; the rest poses show it (unflipped: no
// rotation; flipped: a half turn about the up axis, back face to the viewer).
// The animations are frame routines of the piece, at most one at a time:
// every operation that starts one stops the others first, so the newest
// wins. A flip turns the piece half way round an axis in the board plane and
// swells it a little at mid-turn; Show and Hide grow and shrink it; the hint
// piece wobbles until the hint ends. With reduced motion (the player's
// setting or the system's) flips, shows and hides are quick fades instead.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "board/tile.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class SpriteRenderer;
}

class Piece : public Tile {
public:
    // The board tile the piece stands on, kept by the seating rule.
    Tile* Holder() const { return _holder.Get(); }
    void SetHolder(Tile* holder) { _holder = holder; }

    bool Flip() const { return _flip; }

    bool Highlighting() const { return _highlighting; }
    // Starts (true) or ends (false) the hint wobble; a repeated value does
    // nothing, which keeps the sorting order raise and lower balanced.
    void SetHighlighting(bool highlighting);

    // Changes the side. Without animation the new side's rest pose is taken
    // at once and running routines go on; with animation the flip turns
    // about `axis`, which must then be given (InvalidArgumentError, after the
    // side was recorded). The side is recorded at once either way.
    void SetFlip(bool flip, bool animate, std::optional<engine::Vector2> axis = std::nullopt);

    // Grows in from a tenth of full size, or stands at full size at once.
    void Show(bool animate = true);
    // Shrinks to nothing, then hands the piece to what SetWhenHidden gave,
    // or destroys it.
    void Hide();
    // What becomes of the piece once a hide has shrunk it away: a board
    // that keeps its pieces for the next level parks it there.
    void SetWhenHidden(std::function<void(Piece&)> whenHidden) {
        _whenHidden = std::move(whenHidden);
    }
    // Takes the state of a piece just made from its template, for a parked
    // piece used again: the side it shows first, upright at the origin at
    // full size, no tilt, no wobble (its faces' drawing order lowered again
    // if one was on), on no tile.
    void Renew();
    // One short pulse.
    void MarkAsComplete();

    void Dump(nlohmann::json& entry) const override;

    // The rest poses, as world rotations.
    static engine::Quaternion UnflippedPose();
    static engine::Quaternion FlippedPose();

protected:
    // Moves the local scale straight towards the uniform target (speed in
    // scale units per second over all three components), then calls
    // `completed`.
    engine::Routine ScaleAnim(float targetScale, float speed, std::function<void()> completed = {});
    // ScaleAnim that also tilts the piece about the view axis towards
    // `targetRot` degrees, timed to arrive with the scale. The tilt turns the
    // rest pose of the current side, so the face shown never changes.
    engine::Routine ScaleAndRotateAnim(float targetScale, float targetRot, float speed,
                                       std::function<void()> completed = {});

private:
    template <class>
    friend struct engine::SceneFields;

    void SetFlipValue(bool flip) { _flip = flip; }
    engine::Quaternion RestPose() const { return _flip ? FlippedPose() : UnflippedPose(); }
    // The wobble's tilt in the screen plane, in degrees, over the rest pose.
    void SetTilt(float degrees);
    void StopHighlighting();
    engine::Routine FlipAnim(bool flip, engine::Vector2 axis);
    // Reduced motion: fades instead of a turn, a grow and a shrink.
    engine::Routine FadeFlipAnim();
    engine::Routine FadeAnim(float targetAlpha, float seconds);
    engine::Routine FadeOutAndLeave();
    void SetFaceAlpha(float alpha);
    // Hands the hidden piece on, or destroys it.
    void Leave();
    engine::Routine HighlightAnim();
    engine::Routine CompleteAnim();

    // Both faces; the template fills the slots.
    std::array<engine::SpriteRenderer*, 2> spRenderers{nullptr, nullptr};
    bool _flip = false;
    bool _highlighting = false;
    float _tilt = 0.f;
    float _faceAlpha = 1.f;
    engine::Ref<Tile> _holder;
    std::function<void(Piece&)> _whenHidden;
};
