// board/debug_format.h: how the board's debug lines write numbers: floats as
// plain decimals (the shortest form that reads back as the same float, never
// with an exponent) and angle triples as "(x, y, z)" with one decimal each.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace BoardDebug {

std::string PlainDecimal(float value);
std::string Angles(engine::Vector3 degrees);

} // namespace BoardDebug
