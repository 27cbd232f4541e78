// levels/scene_fields.h: the one way scenes and tests set the scene fields of
// the level manager, the level framing and the scene loader, which stay private to everyone
// else. A second specialisation elsewhere would clash.
#pragma once

#include <string>
#include <utility>

#include "board/game_board.h"
#include "engine/core/component.h"
#include "levels/level_framing.h"
#include "levels/level_manager.h"
#include "levels/player.h"
#include "levels/scene_loader.h"

template <>
struct engine::SceneFields<MyGame::SceneLoader> {
    static void SetSceneName(MyGame::SceneLoader& l, std::string name) {
        l._sceneName = std::move(name);
    }
};

template <>
struct engine::SceneFields<Game::LevelManager> {
    static void Wire(Game::LevelManager& m, Game::Player* player, GameBoard* board) {
        m._player = player;
        m._gameBoard = board;
    }
};

template <>
struct engine::SceneFields<LevelFraming> {
    static void Wire(LevelFraming& framing, CameraFraming* camera, int fewestRings) {
        framing._framing = camera;
        framing._fewestRings = fewestRings;
    }
};
