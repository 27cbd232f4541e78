// Keys with their modifiers: how the runner names them and how game code
// asks for them.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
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
