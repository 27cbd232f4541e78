// board/keyboard_cursor.h: KeyboardCursor, the board's cursor for playing
// without a pointer. A ring marks one tile; the arrow keys (and W, A, S, D)
// move it to the neighbouring tile that lies that way on screen, and Return
// or Space touches the tile under it as a tap on its middle would (so the
// rule, the sounds, undo, the hint and the completion are a tap's). The ring
// shows from the first key press and hides at the next use of the pointer.
// While a text field is focused, keys are the field's; Tab hands them to
// the controls (engine/ui/focus_navigation.h) and hides the cursor. While a
// panel covers the board, the keys are the panel's: the cursor neither
// moves nor touches under it, and the arrows walk the panel's controls.
#pragma once

#include <optional>
#include <span>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/focus_navigation.h"

class Board;

// A neighbour the cursor may step to, with its centre on screen.
struct CursorCandidate {
    engine::Vector2Int coordinate;
    engine::Vector2 position;
};

// The neighbour a step in `direction` (a unit vector on screen) lands on from
// the tile centred at `from`: the one whose offset lies nearest the direction,
// and under 60° from it, so a step never slides sideways along the grid. Of
// two lying equally near it (a hex grid offers two tiles up and down, or left
// and right, depending on how it is turned), the one nearer `anchor` across
// the step, so that going on the same way keeps to the row or column the
// player started on; then the one nearer `centre`. Null when no neighbour
// lies that way (the edge of the board).
std::optional<engine::Vector2Int> CursorStep(engine::Vector2 from,
                                             std::span<const CursorCandidate> candidates,
                                             engine::Vector2 direction, engine::Vector2 anchor,
                                             engine::Vector2 centre);

class KeyboardCursor : public engine::Component, public engine::ArrowKeysTaker {
public:
    engine::Ref<Board> board;
    engine::Ref<engine::SpriteRenderer> ring;

    bool Shown() const { return _shown; }
    engine::Vector2Int At() const { return _at; }
    void Hide() { _shown = false; }
    // Shows the ring on tile `at` (where a screen reader's focus went), so
    // the keys go on from there; a coordinate off the board is ignored.
    void Place(engine::Vector2Int at);

    // The board is there and no panel lies over its centre.
    bool TakesArrows() const override;

    // The cursor of the scene, if one is enabled.
    static KeyboardCursor* Current();

    void Dump(nlohmann::json& entry) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Step(engine::Vector2 direction);
    void Touch();
    engine::Vector2 TileCentre(engine::Vector2Int coordinate) const;

    bool _shown = false;
    engine::Vector2Int _at;
    engine::Vector2 _anchor;
    engine::Vector2 _lastPointer;
};
