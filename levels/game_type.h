// levels/game_type.h: how the play scene was launched, and the launch request
// that carries it into the scene.
#pragma once

#include <cstdint>

enum class GameType : std::int32_t {
    Normal = 0, // resume the player's progress
    Editor = 1, // the level editor's play test of one level
};

struct LoadGameDetails {
    ::GameType GameType = ::GameType::Normal;
    int Level = 0; // the level to load when GameType is Editor
    friend bool operator==(const LoadGameDetails&, const LoadGameDetails&) = default;
};
