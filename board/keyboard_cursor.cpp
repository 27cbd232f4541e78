/*
 * Lets the keyboard play the board through a cursor that sits on one tile. Update reads the keys:
 * an arrow or its letter first brings the cursor out, then moves it through Step and CursorStep,
 * and Return or Space touches the tile by way of InputManager. LateUpdate places the ring from the
 * resulting state. _at is the tile, while _anchor remembers the row or column the player is
 * following, so that zigzag steps do not drift sideways.
 */
#include "board/keyboard_cursor.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/board.h"
#include "board/board_tile.h"
#include "board/cycle_coordinates.h"
#include "board/input_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"

namespace {

using engine::Key;
using engine::Vector2;
using engine::Vector2Int;

KeyboardCursor*& CurrentCursor() {
    static KeyboardCursor* current = nullptr;
    return current;
}

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// How far across the step a point lies from `anchor`.
float Across(Vector2 point, Vector2 anchor, Vector2 direction) {
    // The size of the 2D cross product is the distance across, given a direction of length 1. For
    // a step right, (1, 0), it comes down to the difference in y.
    const Vector2 d = point - anchor;
    return std::abs(d.x * direction.y - d.y * direction.x);
}

struct Arrow {
    Key key;
    Key letter;
    Vector2 direction;
};
constexpr Arrow kArrows[] = {
    {Key::Up, Key::W, {0.f, 1.f}},
    {Key::Down, Key::S, {0.f, -1.f}},
    {Key::Left, Key::A, {-1.f, 0.f}},
    {Key::Right, Key::D, {1.f, 0.f}},
};

} // namespace

// Picks the candidate best aligned with the direction; ties go to the one nearest the anchor's
// line, then to the one nearest the centre. Say a step up from (0, 0) led to (0.5, 0.87) and the
// next offers (0, 1.73) and (1, 1.73). Both lie 30° off, but the anchor still has x = 0, so the
// first wins with a distance of 0 against 1. Returns nothing when no candidate lies within about
// 56° of the direction.
std::optional<Vector2Int> CursorStep(Vector2 from, std::span<const CursorCandidate> candidates,
                                     Vector2 direction, Vector2 anchor, Vector2 centre) {
    // cos 60°, less a margin: a neighbour exactly 60° off lies along the
    // grid's other axis, not this way.
    constexpr float kMinCosine = 0.55f;
    constexpr float kSame = 1e-3f;
    const CursorCandidate* best = nullptr;
    float bestCosine = 0.f;
    for (const CursorCandidate& c : candidates) {
        const Vector2 offset = c.position - from;
        const float length = Length(offset);
        // A candidate on the starting point has no direction and would divide by zero.
        if (length <= 0.f) continue;
        const float cosine = (offset.x * direction.x + offset.y * direction.y) / length;
        if (cosine < kMinCosine) continue;
        bool better = !best || cosine > bestCosine + kSame;
        if (best && !better && cosine > bestCosine - kSame) {
            const float a = Across(c.position, anchor, direction);
            const float b = Across(best->position, anchor, direction);
            if (a < b - kSame)
                better = true;
            else if (a < b + kSame)
                better = Length(c.position - centre) < Length(best->position - centre) - kSame;
        }
        if (better) {
            best = &c;
            bestCosine = cosine;
        }
    }
    if (!best) return std::nullopt;
    return best->coordinate;
}

KeyboardCursor* KeyboardCursor::Current() {
    return CurrentCursor();
}

void KeyboardCursor::OnEnable() {
    CurrentCursor() = this;
    // Starts from the present position, so that pointer movement from before does not count as use
    // in the first Update.
    _lastPointer = engine::Input::mousePosition();
}

void KeyboardCursor::OnDisable() {
    // Another cursor may have been enabled since and taken the place; it must not be cleared.
    if (CurrentCursor() == this) CurrentCursor() = nullptr;
    if (ring) ring->SetEnabled(false);
}

// Says whether the board is open to the keys, judged by its middle tile: when any control lies
// over that tile's screen point, the arrows are left to the interface.
bool KeyboardCursor::TakesArrows() const {
    if (!isActiveAndEnabled() || !board || board->BoardTiles().empty()) return false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const Vector2 centre = TileCentre({0, 0});
    const engine::Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0.f});
    engine::LayoutGroup::ArrangeAll();
    return engine::EventSystem::RaycastAll({screen.x, screen.y}).empty();
}

Vector2 KeyboardCursor::TileCentre(Vector2Int coordinate) const {
    const engine::Vector3 p = (*board)[coordinate].transform().position();
    return {p.x, p.y};
}

void KeyboardCursor::Update() {
    // Any use of the pointer hands the board back to it.
    const Vector2 pointer = engine::Input::mousePosition();
    const bool pointerUsed = engine::Input::GetMouseButtonDown(0) ||
                             engine::Input::GetMouseButtonDown(1) ||
                             engine::Input::touchCount() > 0 || pointer.x != _lastPointer.x ||
                             pointer.y != _lastPointer.y;
    _lastPointer = pointer;
    if (pointerUsed) _shown = false;
    if (!board || board->BoardTiles().empty()) {
        _shown = false;
        return;
    }
    // The board may have been rebuilt smaller since the last frame. The cursor then returns to the
    // middle tile, and the anchor has to go with it.
    if (!CycleCoordinates::IsOnBoard({_at.x, _at.y}, board->Cycles())) {
        _at = {};
        _anchor = TileCentre(_at);
    }
    // While a text field has the focus, letters such as W and A are typing, not steps.
    if (engine::InputField::Focused() || !engine::Input::AnyKeyDown()) return;
    // Tab takes the keys to the controls; the cursor steps aside.
    if (engine::Input::GetKeyDown(Key::Tab)) {
        _shown = false;
        return;
    }
    // Asked only after a key went down, since it arranges the layouts and casts a ray.
    if (!TakesArrows()) return;

    for (const Arrow& arrow : kArrows) {
        if (!engine::Input::GetKeyDown(arrow.key, engine::KeyModifiers::None) &&
            !engine::Input::GetKeyDown(arrow.letter, engine::KeyModifiers::None))
            continue;
        // The first press only brings the cursor out where it was.
        if (!_shown) {
            _shown = true;
            _anchor = TileCentre(_at);
        } else {
            Step(arrow.direction);
        }
        // One arrow is handled per frame; with several pressed at once, the first in kArrows wins.
        return;
    }
    if (_shown && (engine::Input::GetKeyDown(Key::Return, engine::KeyModifiers::None) ||
                   engine::Input::GetKeyDown(Key::Space, engine::KeyModifiers::None)))
        Touch();
}

void KeyboardCursor::Place(Vector2Int at) {
    if (!board || !CycleCoordinates::IsOnBoard({at.x, at.y}, board->Cycles())) return;
    _at = at;
    _anchor = TileCentre(at);
    _shown = true;
}

// Only direct neighbours are offered, so at the edge there may be none that way and the cursor
// stays put.
void KeyboardCursor::Step(Vector2 direction) {
    std::vector<CursorCandidate> candidates;
    for (CycleCoordinates::Cell cell :
         CycleCoordinates::Neighbours({_at.x, _at.y}, board->Cycles()))
        candidates.push_back({{cell.x, cell.y}, TileCentre({cell.x, cell.y})});
    const Vector2 from = TileCentre(_at);
    const Vector2 centre = TileCentre({0, 0});
    std::optional<Vector2Int> to = CursorStep(from, candidates, direction, _anchor, centre);
    if (!to) return;
    _at = *to;
    const Vector2 now = TileCentre(_at);
    // Across the step the anchor stays, so the next step the same way can
    // come back to the player's row or column; along it, it follows.
    if (direction.x != 0.f)
        _anchor.x = now.x;
    else
        _anchor.y = now.y;
}

void KeyboardCursor::Touch() {
    // As a finger pressing the tile's middle would.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Vector2 centre = TileCentre(_at);
    const engine::Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0.f});
    InputManager::TouchAtScreenPoint({screen.x, screen.y});
}

// Tests the tile again, since the board may have changed after Update and indexing it with a stale
// coordinate must be avoided.
void KeyboardCursor::LateUpdate() {
    const bool on = _shown && board && !board->BoardTiles().empty() &&
                    CycleCoordinates::IsOnBoard({_at.x, _at.y}, board->Cycles());
    if (ring) ring->SetEnabled(on);
    if (!on) return;
    const engine::Vector3 at = (*board)[_at].transform().position();
    transform().SetPosition({at.x, at.y, at.z - 0.02f});
}

void KeyboardCursor::Dump(nlohmann::json& entry) const {
    entry["cursor"] = {{"shown", _shown}, {"x", _at.x}, {"y", _at.y}};
}
