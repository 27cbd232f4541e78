#include "scenes/scenes.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_registry.h"

namespace scenes {

namespace {
// Until the game's scenes are in, the start scene is an empty stage.
void BuildStart() {
    auto& camera = engine::SceneObject::Create("Main Camera");
    camera.transform().SetLocalPosition({0.f, 0.f, -10.f});
    camera.AddComponent<engine::Camera>();
}
} // namespace

void RegisterAll() {
    if (!engine::SceneRegistry::Find(kStartScene))
        engine::SceneRegistry::Register(kStartScene, BuildStart);
}

} // namespace scenes
