/*
 * Each call to QueueSdlInput turns one SDL event into at most one call on Input's queue, and its
 * answer tells whether anything was queued. It switches on the event type and leaves the
 * translating to small helpers for positions, mouse buttons, finger ids, keys and controller
 * parts. The only state kept between events is the arrow each stick axis last pointed to, which
 * makes a held stick step once.
 */
#include "engine/sdl/sdl_input.h"

#include "engine/core/runtime.h"
#include "engine/input/gamepad.h"

namespace engine {

namespace {

// The y is scaled first and then taken from the drawable's height. In an 800x600 window with
// 1600x1200 pixels, the point (100, 50) becomes (200, 1200 - 100) = (200, 1100). The window's
// width and height are divisors, so neither may be zero.
Vector2 FromWindow(int x, int y, const WindowMetrics& m) {
    float sx = static_cast<float>(m.pixelWidth) / static_cast<float>(m.windowWidth);
    float sy = static_cast<float>(m.pixelHeight) / static_cast<float>(m.windowHeight);
    return {static_cast<float>(x) * sx,
            static_cast<float>(m.pixelHeight) - static_cast<float>(y) * sy};
}

// Touch positions come as fractions of the window.
Vector2 FromTouch(float x, float y, const WindowMetrics& m) {
    return {x * static_cast<float>(m.pixelWidth), (1.f - y) * static_cast<float>(m.pixelHeight)};
}

// The numbering differs from SDL's, where middle is 2 and right is 3. The left button and any
// extra ones, such as the side buttons, all become 0.
int ButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return 0;
    }
}

// Finger ids are 64-bit in SDL; the engine's are small ints, unique enough
// among the fingers down at once.
int FingerId(SDL_FingerID id) {
    // Keeping the low 31 bits means the result is never negative. Began and ended events of one
    // finger go through the same mask, so they carry the same id.
    return static_cast<int>(id & 0x7fffffff);
}

} // namespace

Key KeyFromSdl(SDL_Keycode key) {
    // The offset arithmetic needs Key::A onwards, and Key::Alpha0 onwards, to run in SDL's order
    // without gaps: SDLK_c is 2 past SDLK_a and so gives Key::A + 2. These are keycodes, which
    // follow the keyboard layout, not the physical key positions.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + static_cast<int>(key - SDLK_0));
    switch (key) {
    // SDL numbers keypad 0 after keypad 9, so an offset from SDLK_KP_0 would not work as it does
    // for the top row.
    case SDLK_KP_0:
        return Key::Keypad0;
    case SDLK_KP_1:
        return Key::Keypad1;
    case SDLK_KP_2:
        return Key::Keypad2;
    case SDLK_KP_3:
        return Key::Keypad3;
    case SDLK_KP_4:
        return Key::Keypad4;
    case SDLK_KP_5:
        return Key::Keypad5;
    case SDLK_KP_6:
        return Key::Keypad6;
    case SDLK_KP_7:
        return Key::Keypad7;
    case SDLK_KP_8:
        return Key::Keypad8;
    case SDLK_KP_9:
        return Key::Keypad9;
    case SDLK_ESCAPE:
    // Android's back button arrives as this keycode and so acts as Escape.
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    default:
        return Key::None;
    }
}

KeyChord KeyFromControllerButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyFromPadButton(PadButton::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyFromPadButton(PadButton::Down);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyFromPadButton(PadButton::Left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyFromPadButton(PadButton::Right);
    case SDL_CONTROLLER_BUTTON_A:
        return KeyFromPadButton(PadButton::A);
    case SDL_CONTROLLER_BUTTON_B:
        return KeyFromPadButton(PadButton::B);
    case SDL_CONTROLLER_BUTTON_X:
        return KeyFromPadButton(PadButton::X);
    case SDL_CONTROLLER_BUTTON_Y:
        return KeyFromPadButton(PadButton::Y);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return KeyFromPadButton(PadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return KeyFromPadButton(PadButton::RightShoulder);
    default:
        return {};
    }
}

Key KeyFromControllerAxis(Uint8 axis, Sint16 value) {
    // Half of the axis range of -32768 to 32767. Exactly 16384 or -16384 already counts as pushed,
    // while 16383 gives Key::None.
    constexpr int kHalfWay = 16384;
    if (value > -kHalfWay && value < kHalfWay) return Key::None;
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        // Only the chord's key is passed on; modifiers play no part for the stick.
        return KeyFromPadButton(value > 0 ? PadButton::Right : PadButton::Left).key;
    case SDL_CONTROLLER_AXIS_LEFTY: // SDL counts down as positive
        return KeyFromPadButton(value > 0 ? PadButton::Down : PadButton::Up).key;
    default:
        return Key::None;
    }
}

namespace {

// The arrow each stick axis points to now: a push is one step, and the
// stick must come back near the middle before it steps again.
Key g_stickHeld[2] = {Key::None, Key::None};
// With both slots back at None, a stick still pushed from before steps again at its next motion
// event.
ResetHook resetStick([] { g_stickHeld[0] = g_stickHeld[1] = Key::None; });

// Any axis but LEFTY lands in slot 0, so the caller must drop the right stick and the triggers
// before asking.
Key& StickHeld(Uint8 axis) {
    return g_stickHeld[axis == SDL_CONTROLLER_AXIS_LEFTY ? 1 : 0];
}

} // namespace

bool QueueSdlInput(const SDL_Event& e, const WindowMetrics& m) {
    switch (e.type) {
    // SDL sends button and axis events only for controllers that have been opened. In this event
    // `which` is a device index, the number SDL_GameControllerOpen takes, not an instance id.
    case SDL_CONTROLLERDEVICEADDED:
        // Kept open for the rest of the run; SDL closes it at shut-down.
        SDL_GameControllerOpen(e.cdevice.which);
        return false;
    case SDL_CONTROLLERBUTTONDOWN: {
        KeyChord chord = KeyFromControllerButton(e.cbutton.button);
        if (chord.key == Key::None) return false;
        Input::QueueKeyDown(chord.key, chord.modifiers);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
            return false;
        Key now = KeyFromControllerAxis(e.caxis.axis, e.caxis.value);
        Key& held = StickHeld(e.caxis.axis);
        // Must be worked out before `held` is overwritten. LEFTX values of 20000, 25000, 3000 and
        // 20000 give a step, nothing, a release and a second step. A jump straight from right to
        // left steps at once, because the arrow differs.
        const bool step = now != Key::None && now != held;
        held = now;
        if (step) Input::QueueKeyDown(now);
        return step;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        // A real mouse: what lies under it shows it is there to be pressed.
        Input::QueueHover(FromWindow(e.motion.x, e.motion.y, m));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        Vector2 p = FromWindow(e.button.x, e.button.y, m);
        int button = ButtonFromSdl(e.button.button);
        if (e.type == SDL_MOUSEBUTTONDOWN)
            Input::QueuePointerDown(p, button);
        else
            Input::QueuePointerUp(p, button);
        return true;
    }
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // With flipped ("natural") scrolling SDL reports the opposite sign, so negating it gives
        // the same meaning on either setting.
        Input::QueueScroll(static_cast<float>(
            e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
        return true;
    case SDL_FINGERDOWN:
        Input::QueueTouchBegan(FingerId(e.tfinger.fingerId),
                               FromTouch(e.tfinger.x, e.tfinger.y, m));
        return true;
    case SDL_FINGERUP:
        Input::QueueTouchEnded(FingerId(e.tfinger.fingerId),
                               FromTouch(e.tfinger.x, e.tfinger.y, m));
        return true;
    case SDL_FINGERMOTION:
        Input::QueuePointerMove(FromTouch(e.tfinger.x, e.tfinger.y, m));
        return true;
    case SDL_KEYDOWN: {
        Key key = KeyFromSdl(e.key.keysym.sym);
        // A held key repeats only for editing text; a held F must not flip
        // the pieces over and over.
        if (key == Key::None || (e.key.repeat && key != Key::Backspace)) return false;
        const Uint16 mod = e.key.keysym.mod;
        KeyModifiers modifiers = KeyModifiers::None;
        // KMOD_SHIFT and KMOD_CTRL each cover the left and right key, so a test for any shared bit
        // is enough. Alt and the other modifiers are not passed on.
        if (mod & KMOD_SHIFT) modifiers = modifiers | KeyModifiers::Shift;
        if (mod & KMOD_CTRL) modifiers = modifiers | KeyModifiers::Ctrl;
        Input::QueueKeyDown(key, modifiers);
        return true;
    }
    // Typed characters come separately from key presses, already shaped by the layout and
    // modifiers, so one keystroke can queue both a key and a text.
    case SDL_TEXTINPUT:
        Input::QueueText(e.text.text);
        return true;
    default:
        // Key and controller button releases end here too: for those, only presses are queued.
        return false;
    }
}

} // namespace engine
