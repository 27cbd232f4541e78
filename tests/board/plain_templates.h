// tests/board/plain_templates.h: stand-ins for the scene's board templates,
// shaped as the board expects and drawn with nothing, so tests of the board
// and of the levels build real boards without the scenes and their art: a
// tile with its sprite renderer, and a piece with its front and back faces.
#pragma once

#include <array>
#include <cstddef>

#include "board/board_tile.h"
#include "board/piece.h"
#include "board/scene_fields.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template.h"

namespace boardtest {

inline engine::Template<BoardTile> PlainTileTemplate(float centerHeight) {
    return engine::Template<BoardTile>([centerHeight]() -> BoardTile& {
        auto& object = engine::SceneObject::Create("BoardTile");
        auto& tile = object.AddComponent<BoardTile>();
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSize({2.f * centerHeight, 2.f * centerHeight});
        engine::SceneFields<BoardTile>::SetSpriteRenderer(tile, &renderer);
        return tile;
    });
}

inline engine::Template<Piece> PlainPieceTemplate() {
    return engine::Template<Piece>([]() -> Piece& {
        auto& object = engine::SceneObject::Create("Piece");
        auto& piece = object.AddComponent<Piece>();
        std::array<engine::SpriteRenderer*, 2> faces{};
        const char* names[] = {"Front", "Back"};
        for (std::size_t i = 0; i < faces.size(); ++i) {
            auto& face = engine::SceneObject::Create(names[i], &object);
            faces[i] = &face.AddComponent<engine::SpriteRenderer>();
            faces[i]->SetSortingOrder(1);
        }
        faces[1]->transform().SetLocalRotation(
            engine::Quaternion::AngleAxis(180.f, engine::Vector3::Up()));
        engine::SceneFields<Piece>::SetSpriteRenderers(piece, faces);
        return piece;
    });
}

} // namespace boardtest
