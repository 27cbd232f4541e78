/*
 * Turns queued device events into the input state of one frame. The Queue calls only append;
 * BeginFrame clears what lasted a single frame, then plays the queue into the shared state that
 * the getters read, holding back pointer events that follow a press or release. Held buttons, the
 * pointer, hovering and touches carry over between frames, while presses, releases, keys, text and
 * scroll do not. UseKey, UseAllKeys and SetPressOnControl change the state within a frame, so the
 * order in which callers read it matters.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>

#include "engine/core/runtime.h"

namespace engine {

namespace {

enum class EventKind { Move, Hover, Down, Up, TouchBegan, TouchEnded, KeyDown, Text, Scroll };

// One shape serves all kinds, so some fields double up: a scroll carries its notches in
// position.y, and a touch its finger id in button.
struct InputEvent {
    EventKind kind;
    Vector2 position;
    int button = 0; // mouse button, or finger id for touches
    Key key = Key::None;
    std::string text;
    KeyModifiers modifiers = KeyModifiers::None;
};

struct KeyPress {
    Key key;
    KeyModifiers modifiers;
};

constexpr int kButtons = 3;

struct InputState {
    std::deque<InputEvent> queue;
    // held lasts from press to release, while down and up mark the frame in which the change
    // arrives. BeginFrame plays one press or release a frame, so at most one entry of down and up
    // together is set.
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> down{};
    std::array<bool, kButtons> up{};
    Vector2 pointer;
    bool hovering = false; // a mouse is over the screen, no finger on it
    bool pressOnControl = false;
    std::vector<Touch> touches;
    std::vector<int> endedFingers; // touches that ended last frame
    std::vector<KeyPress> keysDown;
    std::string text;
    float scroll = 0.f;
};

InputState& State() {
    static InputState state;
    return state;
}

ResetHook reset([] { State() = InputState{}; });

// The table is built once, on first use. Letters and digits are found by offset, so the enum must
// keep A to Z, Alpha0 to Alpha9 and Keypad0 to Keypad9 in unbroken runs: "C" is i = 2, hence
// Key::A + 2. A key left out here cannot be named, and KeyName gives "None" for it.
const std::map<std::string, Key>& KeyNames() {
    static const std::map<std::string, Key> names = [] {
        std::map<std::string, Key> m;
        for (int i = 0; i < 26; ++i)
            m[std::string(1, static_cast<char>('A' + i))] =
                static_cast<Key>(static_cast<int>(Key::A) + i);
        for (int i = 0; i < 10; ++i) {
            m[std::to_string(i)] = static_cast<Key>(static_cast<int>(Key::Alpha0) + i);
            m["KP_" + std::to_string(i)] = static_cast<Key>(static_cast<int>(Key::Keypad0) + i);
        }
        m["Escape"] = Key::Escape;
        m["Backspace"] = Key::Backspace;
        m["Return"] = Key::Return;
        m["Space"] = Key::Space;
        m["Tab"] = Key::Tab;
        m["Delete"] = Key::Delete;
        m["Left"] = Key::Left;
        m["Right"] = Key::Right;
        m["Up"] = Key::Up;
        m["Down"] = Key::Down;
        return m;
    }();
    return names;
}

} // namespace

Key KeyFromName(const std::string& name) {
    auto it = KeyNames().find(name);
    return it == KeyNames().end() ? Key::None : it->second;
}

// Peels modifiers off the front, then looks up what remains as a key: "Ctrl+Shift+Z" sets the Ctrl
// bit, then Shift, and leaves "Z". The order of the modifiers makes no difference. An unknown part
// gives an empty chord rather than the part understood so far.
KeyChord KeyChordFromName(const std::string& name) {
    KeyChord chord;
    std::string rest = name;
    for (;;) {
        size_t plus = rest.find('+');
        // A plus at the very end does not separate anything: "Shift+" goes whole to the lookup, is
        // not found and gives an empty chord.
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;
        std::string modifier = rest.substr(0, plus);
        if (modifier == "Shift")
            chord.modifiers = chord.modifiers | KeyModifiers::Shift;
        else if (modifier == "Ctrl")
            chord.modifiers = chord.modifiers | KeyModifiers::Ctrl;
        else
            return {};
        rest = rest.substr(plus + 1);
    }
    chord.key = KeyFromName(rest);
    if (chord.key == Key::None) return {};
    return chord;
}

std::string KeyName(Key key) {
    for (const auto& [name, k] : KeyNames())
        if (k == key) return name;
    return "None";
}

// The range check comes before the index, so an unknown button reads as not pressed instead of
// reaching outside the array. The two getters below do the same.
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kButtons && State().down[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kButtons && State().up[button];
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kButtons && State().held[button];
}
Vector2 Input::mousePosition() {
    return State().pointer;
}
bool Input::PressOnControl() {
    return State().pressOnControl;
}
void Input::SetPressOnControl() {
    State().pressOnControl = true;
}
int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}
// An index out of range gives a default Touch. Its finger id of 0 may also be a real finger's, so
// touchCount is what tells the two apart.
Touch Input::GetTouch(int index) {
    auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[index];
}
bool Input::GetKeyDown(Key key) {
    const auto& keys = State().keysDown;
    return std::any_of(keys.begin(), keys.end(), [&](const KeyPress& p) { return p.key == key; });
}
bool Input::GetKeyDown(Key key, KeyModifiers modifiers) {
    const auto& keys = State().keysDown;
    return std::any_of(keys.begin(), keys.end(),
                       [&](const KeyPress& p) { return p.key == key && p.modifiers == modifiers; });
}
bool Input::AnyKeyDown() {
    return !State().keysDown.empty();
}
// Removes the presses whatever modifiers came with them. The getters search this same list, so
// later callers in the frame miss them; text typed in the frame stays in inputString.
void Input::UseKey(Key key) {
    std::erase_if(State().keysDown, [&](const KeyPress& p) { return p.key == key; });
}
// With nothing in `kept` the search fails for every press, so the whole list is cleared.
void Input::UseAllKeys(std::initializer_list<Key> kept) {
    std::erase_if(State().keysDown, [&](const KeyPress& p) {
        return std::find(kept.begin(), kept.end(), p.key) == kept.end();
    });
}
const std::string& Input::inputString() {
    return State().text;
}
float Input::mouseScrollDelta() {
    return State().scroll;
}

void Input::QueuePointerMove(Vector2 p) {
    State().queue.push_back({EventKind::Move, p, 0, Key::None, {}});
}
void Input::QueueHover(Vector2 p) {
    State().queue.push_back({EventKind::Hover, p, 0, Key::None, {}});
}
bool Input::Hovering() {
    return State().hovering;
}
void Input::QueuePointerDown(Vector2 p, int button) {
    State().queue.push_back({EventKind::Down, p, button, Key::None, {}});
}
void Input::QueuePointerUp(Vector2 p, int button) {
    State().queue.push_back({EventKind::Up, p, button, Key::None, {}});
}
void Input::QueueTouchBegan(int fingerId, Vector2 p) {
    State().queue.push_back({EventKind::TouchBegan, p, fingerId, Key::None, {}});
}
void Input::QueueTouchEnded(int fingerId, Vector2 p) {
    State().queue.push_back({EventKind::TouchEnded, p, fingerId, Key::None, {}});
}
void Input::QueueKeyDown(Key key, KeyModifiers modifiers) {
    State().queue.push_back({EventKind::KeyDown, {}, 0, key, {}, modifiers});
}
void Input::QueueText(const std::string& text) {
    State().queue.push_back({EventKind::Text, {}, 0, Key::None, text});
}
void Input::QueueScroll(float notches) {
    State().queue.push_back({EventKind::Scroll, {0.f, notches}, 0, Key::None, {}});
}

// Runs once a frame, before the input is read. With Down, Up, Move and a key queued together, the
// first frame gets the press and the key, the second the release, and the third the move.
void Input::BeginFrame() {
    auto& s = State();
    s.down.fill(false);
    s.up.fill(false);
    s.pressOnControl = false;
    s.keysDown.clear();
    s.text.clear();
    s.scroll = 0.f;
    // A touch that ended last frame is gone now.
    std::erase_if(s.touches, [&](const Touch& t) {
        return std::find(s.endedFingers.begin(), s.endedFingers.end(), t.fingerId) !=
               s.endedFingers.end();
    });
    // Emptied before the queue is played, because the touches that end in this frame are added to
    // the same list below.
    s.endedFingers.clear();

    // One press or release per frame, as a device delivers them: a release
    // queued right behind a press waits for the next frame, so a quick tap
    // is a press in one frame and a release in the next. The frame's pointer
    // position is that of its press or release: whatever the pointer did
    // after it (a move, the next tap) waits for the next frame too, or the
    // release would be looked up where the pointer went, not where it was
    // released, and its click lost.
    // Keys, text and the wheel are not held back by the pointer.
    bool edgeTaken = false;
    std::deque<InputEvent> later;
    while (!s.queue.empty()) {
        InputEvent& e = s.queue.front();
        bool pointerEvent = e.kind != EventKind::KeyDown && e.kind != EventKind::Text &&
                            e.kind != EventKind::Scroll;
        // Once a press or release is taken, all pointer events behind it are set aside, whatever
        // their kind, so they keep their order among themselves.
        if (pointerEvent && edgeTaken) {
            later.push_back(std::move(e));
            s.queue.pop_front();
            continue;
        }
        switch (e.kind) {
        // Leaves hovering as it was, unlike Hover, which turns it on.
        case EventKind::Move:
            s.pointer = e.position;
            break;
        case EventKind::Hover:
            s.pointer = e.position;
            s.hovering = true;
            break;
        case EventKind::Down:
        case EventKind::Up: {
            s.pointer = e.position;
            // A number out of range falls on the nearest button, so 7 counts as 2 and -1 as 0, and
            // the arrays are indexed within bounds.
            int b = std::clamp(e.button, 0, kButtons - 1);
            bool pressed = e.kind == EventKind::Down;
            (pressed ? s.down : s.up)[b] = true;
            s.held[b] = pressed;
            edgeTaken = true;
            break;
        }
        case EventKind::TouchBegan:
            // A touch drives the primary pointer too, as on a phone.
            s.touches.push_back({e.button, e.position});
            s.pointer = e.position;
            s.hovering = false;
            s.down[0] = true;
            s.held[0] = true;
            edgeTaken = true;
            break;
        case EventKind::TouchEnded:
            for (auto& t : s.touches)
                if (t.fingerId == e.button) t.position = e.position;
            s.pointer = e.position;
            s.up[0] = true;
            s.held[0] = false;
            edgeTaken = true;
            // It still counts this frame; the next frame drops it.
            s.endedFingers.push_back(e.button);
            break;
        case EventKind::KeyDown:
            s.keysDown.push_back({e.key, e.modifiers});
            break;
        // Turns add up within a frame: 1 and 0.5 notches read as 1.5.
        case EventKind::Scroll:
            s.scroll += e.position.y;
            break;
        case EventKind::Text:
            s.text += e.text;
            break;
        }
        // Popped only after the switch, since e refers to the front element and would dangle if it
        // went earlier.
        s.queue.pop_front();
    }
    // The queue is empty by now, so the events held back become its new front, ahead of whatever
    // is queued before the next frame.
    s.queue = std::move(later);
}

// Queued events go as well, and held buttons are let go without a release being reported.
void Input::Reset() {
    State() = InputState{};
}

} // namespace engine
