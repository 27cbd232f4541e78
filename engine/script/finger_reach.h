// engine/script/finger_reach.h: where the runner's taps may land. The runner
// plays as a player's finger does: only on the screen, and on a control only
// when nothing else lies on top of it there. A tap that no finger could make
// is refused with a ScriptError that names the reason, so a script that
// passes proves what a player can reach.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

class SceneObject;
class RectTransform;

// Screen pixels with the origin at the top left, as the runner counts them.
bool IsOnScreen(Vector2 topLeftPixel);
// Throws "WHAT is off screen (...)" unless the point is on the screen.
void RequireOnScreen(Vector2 topLeftPixel, const std::string& what);

// Throws "WHAT is covered by 'PATH'" when the topmost control at the point is
// neither `control`, one inside it, nor one it sits in (a label on a button
// is pressed through its button). With no control (a board tile) any control
// on top covers it.
void RequireUncovered(Vector2 topLeftPixel, const SceneObject* control, const std::string& what);

// Where a finger presses the control: the centre of the part of it on the
// screen. Throws "WHAT is off screen (...)" when no part of it is, and the
// covered error when its centre there is covered.
Vector2 PressPointOf(const RectTransform& control, const std::string& what);

} // namespace engine
