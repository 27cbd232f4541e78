// engine/render/draw_list.h: the draw list, what a frame looks like as
// textured, coloured triangles (engine/compose/draw_list_builder.h makes it
// from the scene). Backends only draw the list; nothing here knows one.
//
// The list is in screen pixels with the origin at the top left and y down, as
// rasterisers take it (input and the camera count y from the bottom). Every
// triangle is drawn with its texture's texels times the vertex colour, blended
// over what is below with straight alpha, in list order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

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

} // namespace engine
