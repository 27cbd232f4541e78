#include "support/extensions.h"

#include <map>
#include <string>

namespace {
// The engine's built-in layers, by name.
const std::map<std::string, int>& LayerIndexes() {
    static const std::map<std::string, int> layers = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    return layers;
}
} // namespace

int Extensions::GetMask(Layer layer) {
    // The enumeration has no members, so a layer's text form is its number.
    auto it = LayerIndexes().find(std::to_string(static_cast<int>(layer)));
    return it == LayerIndexes().end() ? -1 : it->second;
}
