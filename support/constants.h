// support/constants.h: the game-wide constants.
#pragma once

class Constants {
public:
    static constexpr bool VERTICAL_DIRECTION = true;
    // The world width, in world units, that the camera shows.
    static constexpr float WORLD_SIZE = 7.0f;
};
