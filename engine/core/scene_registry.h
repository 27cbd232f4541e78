// engine/core/scene_registry.h: the scenes the game knows, by name. A scene
// is a builder function that creates its objects and sets their fields; the
// runtime calls it inside a build scope when the scene loads.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneRegistry {
public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static const Builder* Find(const std::string& name);
    static std::vector<std::string> Names();
    static void Clear();
};

} // namespace engine
