// support/utils.h: MyGame::Utils, small texture helpers for the scenes.
#pragma once

#include <memory>

#include "engine/render/gradient.h"
#include "engine/render/texture.h"

namespace MyGame {

class Utils {
public:
    // A new 1 x 10 texture holding the gradient from its bottom row
    // (position 0) to its top row (position 1), clamped at its edges.
    static std::shared_ptr<engine::Texture> CreateTexture(const engine::Gradient& gradient);
};

} // namespace MyGame
