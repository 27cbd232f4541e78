// engine/core/component_cast.h: ComponentCast<T>, the cast behind every
// "find the component of type T" (GetComponent, FindObjectsOfType, the event
// system's handlers, the draw list's graphics). Those run for every object
// every frame; a dynamic_cast each time walks the class tree and compares
// type names. Here each concrete component type gets a small dense index the
// first time one of its objects is asked, and for each T the answer for that
// type (no T, or where its T part lies) is worked out once by a dynamic_cast
// and then read from a table: a cast costs a load and a compare.
#pragma once

#include <cstddef>
#include <limits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace component_cast {

// The dense index of a concrete component type; the same for every object of it.
int IndexOf(const std::type_info& type);

constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::max();
constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();

// For one T: per type index, where an object's T part lies from its
// Component part, kNotA, or kUnknown until first asked. A subobject's place
// is fixed by the complete object's type, so one answer serves every object.
template <class T>
std::vector<std::ptrdiff_t>& Offsets() {
    static std::vector<std::ptrdiff_t> offsets;
    return offsets;
}

} // namespace component_cast

} // namespace engine
