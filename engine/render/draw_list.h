// engine/render/draw_list.h: the draw list, what a frame looks like as
// textured, coloured triangles, and DrawListBuilder, which makes it from the
// scene. Backends only draw the list; nothing here knows one.
//
// The list is in screen pixels with the origin at the top left and y down, as
// rasterisers take it (input and the camera count y from the bottom). Every
// triangle is drawn with its texture's texels times the vertex colour, blended
// over what is below with straight alpha, in list order.
//
// What goes in, bottom to top:
//  - The world: every enabled SpriteRenderer with a sprite on an active
//    object, by sorting order, then farther first (larger world z), then in
//    creation order. Its quad (or the nine slices of a sliced sprite drawn at
//    a size of its own) goes through the object's full 3D world transform and
//    is projected orthographically by the main camera, so a piece turning
//    about an in-plane axis is drawn foreshortened. A quad whose front faces
//    away from the camera is left out: a two-sided piece is two sprites back
//    to back, and only the one facing the camera shows. (So is a sprite
//    mirrored by one negative scale: mirror art with a half turn instead.)
//  - The user interface: the canvases' graphics in the event system's draw
//    order. An Image is drawn simple, sliced by its sprite's border, or
//    filled (horizontal from the left, vertical from the bottom, radial360
//    clockwise from the top) by its fill amount, tinted by its effective
//    colour and, when it is a button's image, the button's current tint. An
//    Image without a sprite is a plain rectangle of its colour. A Text is
//    laid out in its rectangle at its font size times the canvas scale.
//    Object scales (a panel's show animation) scale the drawn result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/matrix.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class Button;
class Camera;
class Image;
class SpriteRenderer;
class Text;

struct DrawVertex {
    Vector2 position; // screen pixels from the top left
    Rgba32 color;     // multiplies the texel
    Vector2 uv;       // v = 0 is the texture's top row
};

// A run of triangles with one texture. Indices count from firstVertex.
struct DrawBatch {
    std::shared_ptr<const Texture> texture; // null: the vertex colour alone
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawList {
public:
    int width = 0;
    int height = 0;
    Color clearColor = Color::Black();
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawBatch> batches;

    // Empties the list for a new frame, keeping its storage.
    void Reset(int screenWidth, int screenHeight, Color clear);

    // A quad with corners in the order top-left, top-right, bottom-right,
    // bottom-left of the image (positions and UVs alike).
    void AddQuad(const std::shared_ptr<Texture>& texture, const Vector2 (&position)[4],
                 const Vector2 (&uv)[4], Rgba32 color);
    // Triangles over `count` vertices just added with AddVertex after
    // BeginMesh; for shapes that are not quads (a radial fill).
    void BeginMesh(const std::shared_ptr<Texture>& texture);
    void AddVertex(Vector2 position, Vector2 uv, Rgba32 color);
    void AddTriangle(int a, int b, int c); // indices into the current mesh

    std::size_t TriangleCount() const { return indices.size() / 3; }

private:
    DrawBatch& BatchFor(const std::shared_ptr<Texture>& texture);
    std::uint32_t _meshBase = 0;
};

// Builds a frame's draw list from the current runtime's scene. It keeps the
// text layouts of the last frame, so a label is laid out again only when its
// text, size, rectangle or style changed; one builder serves one backend.
class DrawListBuilder {
public:
    // The screen size is Screen's unless given.
    void Build(DrawList& out);
    void Build(DrawList& out, int screenWidth, int screenHeight);

    std::size_t CachedTextCount() const { return _texts.size(); }
    // Text layouts made since the builder began; a cached frame makes none.
    std::size_t TextLayoutCount() const { return _layoutsMade; }

private:
    struct Sorted {
        int order;
        float z;
        std::size_t index;
        SpriteRenderer* renderer;
        Matrix4x4 matrix;
    };
    struct TextEntry {
        std::string text;
        float pixelSize = 0.f;
        float width = 0.f;
        float height = 0.f;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = false;
        const Font* font = nullptr;
        TextLayout layout;
        long long stamp = 0;
    };

    void AddWorld(DrawList& out, const Camera* camera);
    void AddUi(DrawList& out);
    void AddImage(DrawList& out, const Image& image, Rect rect, Vector2 scale, float canvasScale);
    void AddText(DrawList& out, const Text& text, Rect rect, Vector2 scale, float canvasScale);
    Color ButtonTint(const Image& image) const;

    std::vector<Sorted> _sorted;
    std::vector<std::pair<const Image*, const Button*>> _buttonImages;
    std::unordered_map<const Text*, TextEntry> _texts;
    long long _stamp = 0;
    std::size_t _layoutsMade = 0;
};

} // namespace engine
