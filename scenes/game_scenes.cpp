#include "scenes/game_scenes.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_registry.h"
#include "scenes/scenes.h"

namespace scenes {

namespace {
// Until the game's scenes are in, the start scene is an empty stage.
void BuildStart() {
    auto& camera = engine::SceneObject::Create("Main Camera");
    camera.transform().SetLocalPosition({0.f, 0.f, -10.f});
    camera.AddComponent<engine::Camera>();
}
} // namespace

void RegisterGameScenes() {
    engine::SceneRegistry::Register(kStartScene, BuildStart);
}

} // namespace scenes
