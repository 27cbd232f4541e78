// Keys with their modifiers: how the runner names them and how game code
// asks for them.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

TEST(KeyChord, NamesAKeyWithItsModifiers) {
    struct Case {
        const char* name;
        Key key;
        KeyModifiers modifiers;
    };
    const Case cases[] = {
        {"Tab", Key::Tab, KeyModifiers::None},
        {"Shift+Tab", Key::Tab, KeyModifiers::Shift},
        {"Ctrl+Z", Key::Z, KeyModifiers::Ctrl},
        {"Ctrl+Shift+Z", Key::Z, KeyModifiers::Ctrl | KeyModifiers::Shift},
        {"KP_4", Key::Keypad4, KeyModifiers::None},
        {"Alt+Z", Key::None, KeyModifiers::None},      // no such modifier
        {"Shift+Nope", Key::None, KeyModifiers::None}, // no such key
        {"Shift+", Key::None, KeyModifiers::None},
    };
    for (const Case& c : cases) {
        const KeyChord chord = KeyChordFromName(c.name);
        EXPECT_EQ(chord.key, c.key) << c.name;
        EXPECT_EQ(chord.modifiers, c.modifiers) << c.name;
    }
}

TEST(KeyChord, AModifiedPressAnswersOnlyItsOwnChordButAlwaysTheBareKey) {
    Runtime rt;
    Input::QueueKeyDown(Key::Tab, KeyModifiers::Shift);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Tab));
    EXPECT_TRUE(Input::GetKeyDown(Key::Tab, KeyModifiers::Shift));
    EXPECT_FALSE(Input::GetKeyDown(Key::Tab, KeyModifiers::None));
    EXPECT_TRUE(Input::AnyKeyDown());
    Input::BeginFrame();
    EXPECT_FALSE(Input::AnyKeyDown());
}

} // namespace

namespace {

// A polled pad (the phone build's) plays as the keys do: a button that goes
// down is one press of its key, a button held over several polls is still
// one, and it presses again only after it was let go.
TEST(PadPresses, EachButtonThatGoesDownIsOnePressOfItsKey) {
    Runtime rt;
    PadPresses pad;
    pad.Poll(PadBit(PadButton::A) | PadBit(PadButton::LeftShoulder));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Return, KeyModifiers::None));
    EXPECT_TRUE(Input::GetKeyDown(Key::Tab, KeyModifiers::Shift));
    pad.Poll(PadBit(PadButton::A) | PadBit(PadButton::Up)); // A held, Up new
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Return));
    EXPECT_TRUE(Input::GetKeyDown(Key::Up));
    pad.Poll(0);
    pad.Poll(PadBit(PadButton::A));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Return));
    EXPECT_FALSE(Input::GetKeyDown(Key::Up));

    struct Case {
        PadButton button;
        const char* chord;
    };
    for (Case c : {Case{PadButton::B, "Escape"}, Case{PadButton::X, "U"}, Case{PadButton::Y, "H"},
                   Case{PadButton::RightShoulder, "Tab"}, Case{PadButton::Right, "Right"}}) {
        const KeyChord expected = KeyChordFromName(c.chord);
        EXPECT_EQ(KeyFromPadButton(c.button).key, expected.key) << c.chord;
        EXPECT_EQ(KeyFromPadButton(c.button).modifiers, expected.modifiers) << c.chord;
    }
}

} // namespace
