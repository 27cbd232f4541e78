// editor/level_check.h: the editor's check of a level as it is saved. A level
// that starts with every piece on the same side would be reported solved only
// after a touch, and a level whose moves do not solve it would let its hints
// lead nowhere; both are stored anyway (the designer may be mid-way), but the
// workspace says so.
#pragma once

#include <string>

#include "levels/level.h"

namespace LevelEditor {

// What is wrong with `level` on a board of `cycles` cycles, in one line
// naming the level, or "" when nothing is.
std::string LevelWarning(const ::Level& level, int cycles);

} // namespace LevelEditor
