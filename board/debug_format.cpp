#include "board/debug_format.h"

#include <cstdlib>

#include <fmt/format.h>

namespace BoardDebug {

std::string PlainDecimal(float value) {
    std::string shortest = fmt::format("{}", value + 0.f);
    if (shortest.find_first_of("eE") == std::string::npos) return shortest;
    // Very small or very large values: spell the digits out instead.
    for (int decimals = 0; decimals <= 60; ++decimals) {
        std::string fixed = fmt::format("{:.{}f}", value, decimals);
        if (std::strtof(fixed.c_str(), nullptr) == value) return fixed;
    }
    return fmt::format("{:f}", value);
}

std::string Angles(engine::Vector3 d) {
    // Adding zero turns a negative zero into a plain one.
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", d.x + 0.f, d.y + 0.f, d.z + 0.f);
}

} // namespace BoardDebug
