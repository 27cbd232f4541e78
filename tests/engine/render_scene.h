// Small scenes for the draw list's tests and benchmark: procedural hex tiles
// and two-faced pieces on a board of concentric cycles, and a canvas with
// buttons and labels. They stand apart from the game's own art and scenes.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace render_scene {

using namespace engine;

// Paints a texture from a function of the texel centre in [-1, 1]² (y up).
template <class Paint>
std::shared_ptr<Texture> Painted(int width, int height, Paint paint) {
    auto t = Texture::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float u = (x + 0.5f) / width * 2.f - 1.f;
            float v = 1.f - (y + 0.5f) / height * 2.f;
            t->SetPixel(x, y, paint(u, v));
        }
    t->Apply();
    return t;
}

// A flat-topped hexagon filling the texture, with a darker rim.
inline std::shared_ptr<Texture> HexTexture() {
    return Painted(64, 56, [](float u, float v) {
        // Distance to the hexagon's edges in units of its inner radius.
        float ax = std::fabs(u), ay = std::fabs(v);
        float d = std::max(ay, ax * 0.866f + ay * 0.5f);
        if (d > 0.97f) return Color::Clear();
        float shade = d > 0.85f ? 0.7f : 1.f;
        return Color{0.45f * shade, 0.5f * shade, 0.7f * shade, 1.f};
    });
}

// A disc of `face` with a bar of `mark` across its upper half, so its turn
// and squash show.
inline std::shared_ptr<Texture> FaceTexture(Color face, Color mark) {
    return Painted(48, 48, [=](float u, float v) {
        float r = std::sqrt(u * u + v * v);
        if (r > 0.95f) return Color::Clear();
        if (v > 0.3f && v < 0.6f && std::fabs(u) < 0.6f) return mark;
        return face;
    });
}

// A rounded white rectangle with a 12-texel nine-slice border.
inline std::shared_ptr<Sprite> RoundedSprite() {
    auto t = Painted(32, 32, [](float u, float v) {
        float x = std::max(0.f, std::fabs(u) * 16.f - 6.f);
        float y = std::max(0.f, std::fabs(v) * 16.f - 6.f);
        if (std::sqrt(x * x + y * y) > 10.f) return Color::Clear();
        return Color::White();
    });
    auto s = Sprite::Create(t, {0.5f, 0.5f}, 100.f);
    s->SetBorder({12.f, 12.f, 12.f, 12.f});
    return s;
}

inline constexpr Color kFront{1.f, 0.75f, 0.26f, 1.f};
inline constexpr Color kFrontMark{0.66f, 0.34f, 0.04f, 1.f};
inline constexpr Color kBack{0.18f, 0.45f, 0.88f, 1.f};
inline constexpr Color kBackMark{0.9f, 0.94f, 1.f, 1.f};

struct Art {
    std::shared_ptr<Sprite> hex = Sprite::Create(HexTexture(), {0.5f, 0.5f}, 56.f);
    std::shared_ptr<Sprite> front =
        Sprite::Create(FaceTexture(kFront, kFrontMark), {0.5f, 0.5f}, 48.f / 0.8f);
    std::shared_ptr<Sprite> back =
        Sprite::Create(FaceTexture(kBack, kBackMark), {0.5f, 0.5f}, 48.f / 0.8f);
    std::shared_ptr<Sprite> rounded = RoundedSprite();
};

inline Camera& MakeCamera(float size, Color background = Color::Hex(0x1F2758)) {
    auto& o = SceneObject::Create("Main Camera");
    o.transform().SetLocalPosition({0.f, 0.f, -10.f});
    auto& camera = o.AddComponent<Camera>();
    camera.SetOrthographicSize(size);
    camera.SetBackgroundColor(background);
    return camera;
}

inline SpriteRenderer& AddSprite(SceneObject& o, std::shared_ptr<Sprite> sprite, int order) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(std::move(sprite));
    r.SetSortingOrder(order);
    return r;
}

// A two-faced piece: the front faces the camera at rest, the back is the
// same disc turned half about the up axis, so only one shows at a time.
inline SceneObject& MakePiece(const Art& art, SceneObject* parent, Vector3 position) {
    auto& piece = SceneObject::Create("Piece", parent);
    piece.transform().SetLocalPosition(position);
    auto& front = SceneObject::Create("Front", &piece);
    AddSprite(front, art.front, 1);
    auto& back = SceneObject::Create("Back", &piece);
    back.transform().SetLocalRotation(Quaternion::AngleAxis(180.f, Vector3::Up()));
    AddSprite(back, art.back, 1);
    return piece;
}

// Tile centres of a board of `cycles` cycles, neighbours 2h apart with one
// straight above the centre.
template <class Visit>
void ForEachCell(int cycles, float h, Visit visit) {
    int n = cycles - 1;
    for (int q = -n; q <= n; ++q)
        for (int r = -n; r <= n; ++r) {
            if (std::abs(q + r) > n) continue;
            float x = q * 2.f * h * 0.8660254f;
            float y = r * 2.f * h + q * h;
            visit(q, r, Vector3{x, y, 0.f});
        }
}

// A board of tiles, each holding a piece; `pose` sets each piece's rotation.
template <class Pose>
SceneObject& MakeBoard(const Art& art, int cycles, Pose pose) {
    auto& board = SceneObject::Create("Board");
    int index = 0;
    ForEachCell(cycles, 0.5f, [&](int q, int r, Vector3 p) {
        auto& tile = SceneObject::Create("Tile", &board);
        tile.transform().SetLocalPosition(p);
        AddSprite(tile, art.hex, 0);
        auto& piece = MakePiece(art, &tile, {});
        piece.transform().SetLocalRotation(pose(index++, q, r));
    });
    return board;
}

inline SceneObject& MakeCanvas() {
    auto& o = SceneObject::Create("Canvas");
    o.AddComponent<Canvas>();
    o.AddComponent<RectTransform>();
    return o;
}

inline RectTransform& Place(SceneObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchor(anchor);
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

inline Text& AddLabel(SceneObject& parent, const std::string& text, float fontSize, Color color,
                      Vector2 anchor = {0.5f, 0.5f}, Vector2 position = {},
                      Vector2 size = {600.f, 120.f}) {
    auto& o = SceneObject::Create("Label", &parent);
    if (size.x < 0.f) {
        o.AddComponent<RectTransform>().Stretch();
    } else {
        Place(o, anchor, position, size);
    }
    auto& t = o.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetColor(color);
    return t;
}

inline Button& MakeButton(const Art& art, SceneObject& parent, const std::string& caption,
                          Vector2 anchor, Vector2 position, Vector2 size, Color color) {
    auto& o = SceneObject::Create("Button", &parent);
    Place(o, anchor, position, size);
    auto& image = o.AddComponent<Image>();
    image.SetSprite(art.rounded);
    image.SetType(Image::Type::Sliced);
    image.SetColor(color);
    auto& button = o.AddComponent<Button>();
    AddLabel(o, caption, 56.f, Color::Hex(0x2A2152), {}, {}, {-1.f, -1.f});
    return button;
}

} // namespace render_scene
