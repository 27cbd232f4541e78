// engine/sdl/sdl_input.h: SDL's events as the engine's input. SDL counts
// window points from the top left; the engine wants drawable pixels from the
// bottom left, so positions are scaled by the window's pixel density and
// turned upside down. Mouse events SDL makes up from touches are dropped: the
// touch itself drives the pointer.
#pragma once

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {

// Where the window's points land in drawable pixels.
struct WindowMetrics {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
};

Key KeyFromSdl(SDL_Keycode key);

// A game controller's button as the key it stands for (engine/input/gamepad.h);
// Key::None for the rest.
KeyChord KeyFromControllerButton(Uint8 button);
// The stick, one axis: the arrow it points to once it is pushed past half
// way, Key::None while it rests near the middle.
Key KeyFromControllerAxis(Uint8 axis, Sint16 value);

// Queues what `event` means for the game (pointer, touch, key, text, a game
// controller's buttons and stick as keys; a controller plugged in is opened) into
// Input. Returns true when it was input.
bool QueueSdlInput(const SDL_Event& event, const WindowMetrics& metrics);

} // namespace engine
