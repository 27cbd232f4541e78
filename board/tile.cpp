#include "board/tile.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"

nlohmann::json Tile::ScreenCentre() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Vector2 pixel = camera->WorldToTopLeftPixel(transform().position());
    // A tenth of a pixel is finer than anything drawn.
    auto tenth = [](float v) { return std::round(v * 10.f) / 10.f; };
    // Two numbers in braces make a JSON array; 123.456 becomes 123.5.
    return {tenth(pixel.x), tenth(pixel.y)};
}
