// engine/input/input.h: this frame's input. A backend (or a script, or a test)
// queues what happened; the frame's input step makes it this frame's state.
// Screen positions are in pixels with the origin at the bottom left.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    Escape,
    Backspace,
    Return,
    Space,
    Tab,
    Delete,
    Left,
    Right,
    Up,
    Down,
};

// The modifier keys held with a key press, as a set of bits.
enum class KeyModifiers : unsigned { None = 0, Shift = 1, Ctrl = 2 };
constexpr KeyModifiers operator|(KeyModifiers a, KeyModifiers b) {
    return static_cast<KeyModifiers>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// "F", "KP_4", "Escape"... as the runner's `key` command names them.
Key KeyFromName(const std::string& name);
std::string KeyName(Key key);

// A key with its modifiers: "Tab", "Shift+Tab", "Ctrl+Z".
struct KeyChord {
    Key key = Key::None;
    KeyModifiers modifiers = KeyModifiers::None;
};
// Key::None in the chord when the key or a modifier is unknown.
KeyChord KeyChordFromName(const std::string& name);

struct Touch {
    int fingerId = 0;
    Vector2 position;
};

class Input {
public:
    // What game code reads.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector2 mousePosition();
    // Whether the pointer is a mouse resting over the screen (a touch screen
    // has nothing to hover with).
    static bool Hovering();
    // Whether this frame's press went to a UI control. The event system,
    // which hands presses to the controls in the input step, says so; the
    // board leaves such a press alone, so a press goes to one or the other.
    static bool PressOnControl();
    static void SetPressOnControl();
    static int touchCount();
    static Touch GetTouch(int index);
    // Whether the key went down this frame, whatever modifiers were held.
    static bool GetKeyDown(Key key);
    // Whether it went down with exactly these modifiers held.
    static bool GetKeyDown(Key key, KeyModifiers modifiers);
    // Whether any key went down this frame.
    static bool AnyKeyDown();
    // Spends this frame's presses of `key`: from now on this frame neither
    // GetKeyDown nor AnyKeyDown sees them, so one press does one thing (the
    // panel on top closes, and the screen under it hears no Escape).
    static void UseKey(Key key);
    // Spends every key press of this frame but those of the keys `kept` (a
    // focused text field takes every key but the Tab that leaves it).
    static void UseAllKeys(std::initializer_list<Key> kept = {});
    static const std::string& inputString(); // text typed this frame
    // The wheel's turn this frame, in notches: positive away from the user
    // (towards the top of a list), negative towards the user.
    static float mouseScrollDelta();

    // What backends and scripts feed in; it takes effect at the next frame's
    // input step.
    static void QueuePointerMove(Vector2 position);
    // A mouse moving over the screen with no button held: the pointer goes
    // there and hovers (controls under it show it) until a finger touches.
    static void QueueHover(Vector2 position);
    static void QueuePointerDown(Vector2 position, int button = 0);
    static void QueuePointerUp(Vector2 position, int button = 0);
    static void QueueTouchBegan(int fingerId, Vector2 position);
    static void QueueTouchEnded(int fingerId, Vector2 position);
    static void QueueKeyDown(Key key, KeyModifiers modifiers = KeyModifiers::None);
    static void QueueText(const std::string& text);
    static void QueueScroll(float notches);

    // The frame's input step.
    static void BeginFrame();
    static void Reset();
};

} // namespace engine
