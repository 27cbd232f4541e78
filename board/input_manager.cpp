#include "board/input_manager.h"

#include <algorithm>
#include <vector>

#include "board/tile.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

void InputManager::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // A mouse press has no touch to take a finger id from: the mouse's own
    // pointer id (-1) is asked about instead.
    const int pointerId =
        engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).fingerId : -1;
    if (engine::EventSystem::IsPointerOverGameObject(pointerId)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector2 screen = engine::Input::mousePosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});

    std::vector<Tile*> tiles;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll({world.x, world.y}))
        if (Tile* tile = collider->sceneObject().GetComponent<Tile>()) tiles.push_back(tile);
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const Tile* a, const Tile* b) { return a->Order() < b->Order(); });
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        if ((*it)->Interaction()) {
            (*it)->OnClick();
            return;
        }
    }
}
