// support/decimal.h: reading a whole number typed by a person (a level
// number, a list index): decimal digits with an optional leading minus that
// fit in 32 bits, or 0 for anything else, so bad text never reads as a
// surprising level.
#pragma once

#include <string_view>

int ParseDecimalOrZero(std::string_view text);
