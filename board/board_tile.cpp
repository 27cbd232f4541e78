/*
 * Keeps a tile and the piece on it in step, and passes tint, size and visibility on to the tile's
 * sprite. The sprite accessors go through Renderer(), which throws when there is no sprite, while
 * Dump tests the pointer itself and leaves the sprite's details out. The dip is a routine that
 * scales the tile's own transform over several frames, and Dump reports that scale while it runs.
 */
#include "board/board_tile.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/piece.h"
#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace {
bool g_debugCoordinate = false;
engine::ResetHook reset([] { g_debugCoordinate = false; });
} // namespace

bool BoardTile::DebugCoordinate() {
    return g_debugCoordinate;
}

void BoardTile::SetDebugCoordinate(bool debugCoordinate) {
    g_debugCoordinate = debugCoordinate;
}

void BoardTile::SetPiece(::Piece* piece) {
    // Clearing the old holder comes first so that seating the same piece again ends with this tile
    // as its holder, not null.
    if (::Piece* current = _piece.Get()) current->SetHolder(nullptr);
    if (piece) {
        piece->SetHolder(this);
        piece->sceneObject().SetParent(&sceneObject(), true);
        piece->SetCoordinate(Coordinate());
    }
    _piece = piece;
}

// A later SetColor replaces the tint but leaves _highlight as it was.
void BoardTile::SetHighlight(bool highlight) {
    _highlight = highlight;
    SetColor(highlight ? engine::Color{1.f, 0.f, 0.f, 1.f} : engine::Color{0.5f, 0.5f, 0.5f, 1.f});
}

engine::SpriteRenderer& BoardTile::Renderer() const {
    if (!_spRenderer) throw engine::InvalidOperationError();
    return *_spRenderer;
}

engine::Color BoardTile::Color() const {
    return Renderer().color();
}

void BoardTile::SetColor(engine::Color color) {
    Renderer().SetColor(color);
}

engine::Vector2 BoardTile::Size() const {
    return Renderer().size();
}

void BoardTile::SetSize(engine::Vector2 size) {
    Renderer().SetSize(size);
}

bool BoardTile::Drawn() const {
    return Renderer().enabled();
}

void BoardTile::SetDrawn(bool drawn) {
    Renderer().SetEnabled(drawn);
}

std::optional<TileDebugLabel> BoardTile::DebugCoordinateLabel() const {
    if (!g_debugCoordinate) return std::nullopt;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Vector2 pixel = camera->WorldToTopLeftPixel(transform().position());
    TileDebugLabel label;
    // Centres the 40 by 20 box on the tile: a centre at (100, 50) puts its corner at (80, 40).
    label.rect = {pixel.x - 20.f, pixel.y - 10.f, 40.f, 20.f};
    label.text = fmt::format("{},{}", Coordinate().x, Coordinate().y);
    return label;
}

void BoardTile::Dip() {
    // A dip cut off midway leaves its scale and _dipping behind; the new run sets both again,
    // starting from full size.
    StopAllRoutines();
    StartRoutine(DipAnim());
}

engine::Routine BoardTile::DipAnim() {
    // Down fast, back a little slower: a press felt, not a bounce.
    constexpr float kDepth = 0.86f, kDown = 0.05f, kUp = 0.12f;
    _dipping = true;
    for (float t = 0.f; t < kDown + kUp; t += engine::Time::DeltaTime()) {
        // Linear both ways: s is 0.93 at t = 0.025, 0.86 at 0.05 and 0.93 again at 0.11.
        const float s = t < kDown ? 1.f + (kDepth - 1.f) * (t / kDown)
                                  : kDepth + (1.f - kDepth) * ((t - kDown) / kUp);
        transform().SetLocalScale({s, s, 1.f});
        co_await engine::NextFrame{};
    }
    // The last pass of the loop stops short of full size, so the exact scale is restored here.
    transform().SetLocalScale({1.f, 1.f, 1.f});
    _dipping = false;
}

void BoardTile::Dump(nlohmann::json& entry) const {
    entry["tile"] = {{"x", Coordinate().x}, {"y", Coordinate().y}, {"screen", ScreenCentre()}};
    if (_dipping) entry["tile"]["dip"] = transform().localScale().x;
    // How large the tile is drawn, in screen pixels: what a finger has to hit.
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !_spRenderer) return;
    const engine::Bounds box = _spRenderer->bounds();
    const engine::Vector2 low = camera->WorldToTopLeftPixel(box.center - box.extents);
    const engine::Vector2 high = camera->WorldToTopLeftPixel(box.center + box.extents);
    auto tenth = [](float v) { return std::round(v * 10.f) / 10.f; };
    // Pixel y grows downwards, so the box's upper corner has the smaller y; abs keeps the height
    // positive.
    entry["tile"]["size"] = {tenth(std::abs(high.x - low.x)), tenth(std::abs(high.y - low.y))};
    if (!_spRenderer->enabled()) entry["tile"]["drawn"] = false;
}
