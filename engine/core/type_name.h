#pragma once
// The readable name of a C++ type, as error lines show a component by it:
// "Game::LevelManager" rather than its mangled form.
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// A class's name with its namespaces, read from the compiler's mangled name
// by hand: the C++ library's full demangler weighs 40 KB of the phone's
// download for one error line. A name this reading does not cover (a
// template's, say) is given as it stands mangled.
std::string ReadableTypeName(std::string_view mangled);
inline std::string ReadableTypeName(const std::type_info& type) {
    return ReadableTypeName(std::string_view(type.name()));
}

} // namespace engine
