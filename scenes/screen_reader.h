// scenes/screen_reader.h: what a screen reader is told of the screen, read
// from the game's own objects: the texts on show, the board's pieces (their
// side, the hint, the keyboard cursor) and every control a finger could press
// now, each named, in reading order; what changed between two looks at it,
// as one sentence to speak; and presses that go through the game's own
// entry points (a tile through the tap's pick, a control as a click), so the
// rules are never written twice. The phone build mirrors it in the page
// (web/src/screen_reader_mirror.h); the desktop tests read it directly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Runtime;
}

// Where something is drawn, in whole screen pixels from the top left: a
// screen reader that explores by touch finds it there.
struct SpokenBox {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const SpokenBox&) const = default;
};

// One piece of the board as it is spoken.
struct SpokenTile {
    engine::Vector2Int coordinate;
    SpokenBox box;
    std::string name;
    bool sun = true; // the unflipped side up
    bool hint = false;
    bool cursor = false; // the keyboard cursor is on it
    bool operator==(const SpokenTile&) const = default;
};

enum class SpokenKind { Text, Control, Board };

// A text, a control or the board, where the screen shows it.
struct SpokenItem {
    SpokenKind kind = SpokenKind::Text;
    std::string id;   // a control's scene path (what presses it); a text's too
    std::string name; // what is read out
    SpokenBox box;
    bool focused = false;          // a control with the keyboard's focus ring
    bool enabled = true;           // a control that takes a press now
    std::vector<SpokenTile> tiles; // the board's pieces, ring by ring
    bool operator==(const SpokenItem&) const = default;
};

// An open panel and the first of its texts, which names it.
struct SpokenPanel {
    std::string path;
    std::string title;
    bool operator==(const SpokenPanel&) const = default;
};

struct SpokenScreen {
    std::vector<SpokenItem> items; // in reading order: top to bottom, then left to right
    std::vector<SpokenPanel> panels;
    std::string level;          // the level in play's title
    std::optional<bool> result; // the board's: solved
    int touches = 0;
    std::optional<int> stars; // what the solve earned
    bool operator==(const SpokenScreen&) const = default;

    // The board item, if the board is in reach.
    const SpokenItem* Board() const;
    // The control at `id`, if it is listed.
    const SpokenItem* Control(const std::string& id) const;
};

SpokenScreen DescribeScreen(engine::Runtime& runtime);

// The sentence a player who cannot see the screen is told when it went from
// `before` to `after`: the pieces a touch turned and how the board stands,
// a solve with its stars, a panel opened or closed, a new level. Empty when
// nothing worth saying changed.
std::string ScreenNews(const SpokenScreen& before, const SpokenScreen& after);

// Touches the piece on tile `at` as a tap on it would (false when no tap
// could reach it now), with the keyboard cursor brought there first so the
// two agree.
bool PressSpokenTile(engine::Runtime& runtime, engine::Vector2Int at);
// Presses the control at the scene path as a click on it would; false when
// it is not there to press.
bool PressSpokenControl(engine::Runtime& runtime, const std::string& path);
// Brings the keyboard cursor to tile `at` (where a screen reader's focus went).
void FocusSpokenTile(engine::Vector2Int at);
