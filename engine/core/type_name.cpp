/*
 * Splits a mangled class name into its length-prefixed parts and joins them with "::", giving the
 * input back unchanged when a part breaks that pattern.
 */
#include "engine/core/type_name.h"

namespace engine {

std::string ReadableTypeName(std::string_view mangled) {
    // A plain class is "<length><name>"; one inside namespaces or classes is
    // "N" then such parts then "E".
    const bool nested = mangled.starts_with('N') && mangled.ends_with('E');
    const std::string_view parts = nested ? mangled.substr(1, mangled.size() - 2) : mangled;
    std::string name;
    std::size_t at = 0;
    while (at < parts.size()) {
        std::size_t length = 0;
        const std::size_t digits = at;
        while (at < parts.size() && parts[at] >= '0' && parts[at] <= '9')
            length = length * 10 + static_cast<std::size_t>(parts[at++] - '0');
        // For "N4Game12LevelManagerE" the parts are "4Game12LevelManager": 4 takes "Game", 12
        // takes "LevelManager". A part without digits, or a length beyond the remaining text, ends
        // the reading before substr.
        if (at == digits || length == 0 || length > parts.size() - at) return std::string(mangled);
        const std::string_view part = parts.substr(at, length);
        at += length;
        if (!name.empty()) name += "::";
        name += part == "_GLOBAL__N_1" ? std::string_view("(anonymous namespace)") : part;
        if (!nested && at != parts.size()) return std::string(mangled);
    }
    return name.empty() ? std::string(mangled) : name;
}

} // namespace engine
