// Fingers as a phone reports them, not only in the shapes a mouse makes: two
// fingers landing before one frame each touch their own piece, and once the
// fingers are lifted the keys and the gamepad bring the board's cursor and the
// focus ring back (both stand aside while a finger is on the screen).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <fmt/format.h>

#include "engine/input/gamepad.h"
#include "tests/e2e/keyboard_session.h"

namespace {

using e2e::Coord;

struct TouchPatterns : e2e::KeyboardSession {
    TouchPatterns() { seed["TutorialShowed"] = 1; }

    std::string At(Coord c) const {
        const auto [x, y] = ScreenOf(c);
        return fmt::format("{} {}", x, y);
    }
    void FingerDown(int finger, Coord c) { Run(fmt::format("finger-down {} {}\n", finger, At(c))); }
    void FingerUp(int finger, Coord c) { Run(fmt::format("finger-up {} {}\n", finger, At(c))); }
};

// Level 1: pieces on (0, 0), (1, 0) and (1, 3) showing one side, on (2, 0) and
// (2, 6) the other; (1, 1) is an empty tile.
constexpr Coord kTop{2, 0}, kBottom{2, 6}, kEmpty{1, 1};

TEST_F(TouchPatterns, TwoFingersLandingBeforeOneFrameEachTouchTheirOwnPiece) {
    StartToMain();
    ASSERT_EQ(LevelNo(), 1);
    const auto before = Sides();
    auto sides = before;
    // The two touches turn disjoint sets of pieces: each of the touched
    // pieces and its inner neighbour turn over once.
    FingerDown(1, kTop);
    FingerDown(2, kBottom);
    Frames(3);
    FingerUp(1, kTop);
    FingerUp(2, kBottom);
    Frames(3);
    EXPECT_EQ(Board()["touchCount"], 2);
    for (Coord c : {kTop, kBottom, Coord{1, 0}, Coord{1, 3}})
        sides[{c.x, c.y}] = !sides[{c.x, c.y}];
    EXPECT_EQ(Sides(), sides);
    // Undo takes them back one at a time, the second finger's first.
    Press("UI/GamePlayPanel/BottomBar/Undo");
    EXPECT_EQ(Board()["touchCount"], 1);
    EXPECT_EQ(PieceAt(kBottom)["flip"], before.at({kBottom.x, kBottom.y}));
    EXPECT_EQ(PieceAt(kTop)["flip"], !before.at({kTop.x, kTop.y}));
}

// After a touch, what brings the cursor or the ring back; with the finger still
// on the screen, the pointer is in use and neither stays.
TEST_F(TouchPatterns, KeysAndTheGamepadAfterAFingerLifted) {
    StartToMain();
    engine::PadPresses pad;
    struct Case {
        const char* what;
        std::function<void()> press;
        bool ring; // the focus ring, else the board's cursor
    };
    const auto key = [this](const char* name) { return [this, name] { Key(name); }; };
    const auto button = [this, &pad](engine::PadButton b) {
        return [this, &pad, b] {
            pad.Poll(engine::PadBit(b));
            Frames(1);
            pad.Poll(0);
        };
    };
    const Case cases[] = {
        {"an arrow key", key("Up"), false},
        {"the gamepad's D-pad", button(engine::PadButton::Up), false},
        {"Tab", key("Tab"), true},
        {"the gamepad's shoulder", button(engine::PadButton::RightShoulder), true},
    };
    const auto shown = [this](bool ring) {
        return ring ? !Focus().empty() : Cursor()["shown"].get<bool>();
    };
    for (const Case& c : cases) {
        for (bool lifted : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, finger {}", c.what, lifted ? "lifted" : "resting"));
            // A touch on an empty tile: the board answers and nothing moves.
            FingerDown(1, kEmpty);
            Frames(2);
            ASSERT_FALSE(shown(c.ring));
            if (lifted) {
                FingerUp(1, kEmpty);
                Frames(2);
            }
            c.press();
            Frames(2);
            EXPECT_EQ(shown(c.ring), lifted);
            if (!lifted) {
                FingerUp(1, kEmpty);
                Frames(2);
            }
        }
    }
    EXPECT_EQ(Board()["touchCount"], 0);
    EXPECT_EQ(LevelNo(), 1);
}

} // namespace
