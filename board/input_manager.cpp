/*
 * Polls the primary button in Update and sends a press through ClickAtScreenPoint, which drops
 * points under a control, converts the rest to world coordinates and offers them to the tiles
 * there from the top down.
 */
#include "board/input_manager.h"

#include <algorithm>
#include <vector>

#include "board/tile.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"

bool InputManager::ClickAtScreenPoint(engine::Vector2 screen) {
    engine::LayoutGroup::ArrangeAll();
    if (!engine::EventSystem::RaycastAll(screen).empty()) return false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});

    std::vector<Tile*> tiles;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll({world.x, world.y}))
        if (Tile* tile = collider->sceneObject().GetComponent<Tile>()) tiles.push_back(tile);
    // Sorted upwards and walked backwards: tiles reported as 2a, 1, 2b by rank are tried as 2b,
    // 2a, 1. Stability is what keeps 2b ahead of 2a.
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const Tile* a, const Tile* b) { return a->Order() < b->Order(); });
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        if ((*it)->Interaction()) {
            (*it)->OnClick();
            return true;
        }
    }
    return false;
}

void InputManager::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    ClickAtScreenPoint(engine::Input::mousePosition());
}
