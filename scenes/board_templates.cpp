#include "scenes/board_templates.h"

#include "board/scene_fields.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/art/board_art.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vector2;

// The art is drawn for h = 1; every other board scales its drawn size.
Vector2 ArtSize(float texelsWide, float texelsHigh, float h) {
    return {texelsWide / Art::kBoardPixelsPerUnit * h, texelsHigh / Art::kBoardPixelsPerUnit * h};
}

SpriteRenderer& Face(SceneObject& piece, const char* name,
                     const std::shared_ptr<engine::Sprite>& sprite, float h) {
    auto& face = SceneObject::Create(name, &piece);
    auto& renderer = face.AddComponent<SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSize(ArtSize(Art::kPieceSize, Art::kPieceSize, h));
    renderer.SetSortingOrder(kPieceSortingOrder);
    return renderer;
}

} // namespace

engine::Template<BoardTile> BoardTileTemplate(float centerHeight) {
    return engine::Template<BoardTile>([centerHeight]() -> BoardTile& {
        auto& object = SceneObject::Create("BoardTile");
        auto& tile = object.AddComponent<BoardTile>();
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(Art::Library::Shared().Sprite(Art::SpriteNames::HexTile));
        renderer.SetColor(Palette::Tile);
        renderer.SetSize(ArtSize(Art::kTileWidth, Art::kTileHeight, centerHeight));
        renderer.SetSortingOrder(kTileSortingOrder);
        engine::SceneFields<BoardTile>::SetSpriteRenderer(tile, &renderer);
        return tile;
    });
}

engine::Template<Piece> PieceTemplate(float centerHeight) {
    // A level sets up to 61 pieces at once: the sprites are looked up once.
    const Art::Library& art = Art::Library::Shared();
    auto frontSprite = art.Sprite(Art::SpriteNames::PieceFront);
    auto backSprite = art.Sprite(Art::SpriteNames::PieceBack);
    return engine::Template<Piece>([centerHeight, frontSprite, backSprite]() -> Piece& {
        auto& object = SceneObject::Create("Piece");
        auto& piece = object.AddComponent<Piece>();
        // The faces stand a hair apart, each on its own side of the disc, so
        // whether the draw list culls back faces or sorts by depth, the face
        // turned to the viewer is the one seen.
        const float gap = 0.01f * centerHeight;
        SpriteRenderer& front = Face(object, "Front", frontSprite, centerHeight);
        front.transform().SetLocalPosition({0.f, 0.f, -gap});
        SpriteRenderer& back = Face(object, "Back", backSprite, centerHeight);
        back.transform().SetLocalPosition({0.f, 0.f, gap});
        back.transform().SetLocalRotation(
            engine::Quaternion::AngleAxis(180.f, engine::Vector3::Up()));
        engine::SceneFields<Piece>::SetSpriteRenderers(piece, {&front, &back});
        return piece;
    });
}

KeyboardCursor& BuildKeyboardCursor(Board& board, float centerHeight) {
    auto& object = SceneObject::Create("KeyboardCursor");
    auto& cursor = object.AddComponent<KeyboardCursor>();
    auto& ringObject = SceneObject::Create("Ring", &object);
    auto& ring = ringObject.AddComponent<SpriteRenderer>();
    ring.SetSprite(Art::Library::Shared().Sprite(Art::SpriteNames::Ring));
    // Just inside the cell's flat sides, so it reads as this tile's and no
    // neighbour's; over the pieces and the hint ring.
    ring.SetSize({2.1f * centerHeight, 2.1f * centerHeight});
    ring.SetSortingOrder(kPieceSortingOrder + 3);
    ring.SetColor(Palette::ButtonAccent);
    ring.SetEnabled(false);
    cursor.board = &board;
    cursor.ring = &ring;
    return cursor;
}

} // namespace scenes
