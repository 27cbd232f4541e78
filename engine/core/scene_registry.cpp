/*
 * Keeps scene builders in one map by name, where registering a name again replaces its builder.
 */
#include "engine/core/scene_registry.h"

#include <map>

namespace engine {

namespace {
// Created on first use, so registering during static initialisation works whatever the order of
// the source files.
std::map<std::string, SceneRegistry::Builder>& Scenes() {
    static std::map<std::string, SceneRegistry::Builder> scenes;
    return scenes;
}
} // namespace

void SceneRegistry::Register(const std::string& name, Builder builder) {
    Scenes()[name] = std::move(builder);
}

// The pointer refers into the map and holds until Clear; an unknown name gives null.
const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) {
    auto it = Scenes().find(name);
    return it == Scenes().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Scenes())
        names.push_back(name);
    return names;
}

void SceneRegistry::Clear() {
    Scenes().clear();
}

} // namespace engine
