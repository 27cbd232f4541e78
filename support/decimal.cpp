/*
 * Parses the text and accepts the number only if all of it was used.
 */
#include "support/decimal.h"

#include <charconv>

int ParseDecimalOrZero(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12a" stops at the a, so it gives 0 and not 12.
    if (text.empty() || ec != std::errc() || ptr != end) return 0;
    return value;
}
