/*
 * Gathers a frame's triangles into shared vertex and index arrays, split into batches by texture.
 * Quads and meshes both get their batch from BatchFor, and indices count from that batch's first
 * vertex. A mesh needs BeginMesh, then its vertices and triangles, with nothing else added in
 * between.
 */
#include "engine/render/draw_list.h"

#include <utility>

namespace engine {

void DrawList::Reset(int screenWidth, int screenHeight, Color clear) {
    width = screenWidth;
    height = screenHeight;
    clearColor = clear;
    vertices.clear();
    indices.clear();
    batches.clear();
}

DrawBatch& DrawList::BatchFor(const std::shared_ptr<Texture>& texture) {
    // Only the last batch is considered, which keeps the drawing order: textures A, B, A make
    // three batches. The returned reference holds only until another batch is added.
    if (batches.empty() || batches.back().texture.get() != texture.get()) {
        DrawBatch batch;
        batch.texture = texture;
        batch.firstVertex = static_cast<std::uint32_t>(vertices.size());
        batch.firstIndex = static_cast<std::uint32_t>(indices.size());
        batches.push_back(std::move(batch));
    }
    return batches.back();
}

void DrawList::AddQuad(const std::shared_ptr<Texture>& texture, const Vector2 (&position)[4],
                       const Vector2 (&uv)[4], Rgba32 color) {
    DrawBatch& batch = BatchFor(texture);
    // The first quad of a batch gets indices 0, 1, 2, 0, 2, 3 and the second 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(batch.vertexCount);
    for (int i = 0; i < 4; ++i)
        vertices.push_back({position[i], color, uv[i]});
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices.insert(indices.end(), quad, quad + 6);
    batch.vertexCount += 4;
    batch.indexCount += 6;
}

void DrawList::BeginMesh(const std::shared_ptr<Texture>& texture) {
    // The batch may already hold vertices: after two quads the base is 8, so AddTriangle(0, 1, 2)
    // stores 8, 9, 10.
    _meshBase = BatchFor(texture).vertexCount;
}

void DrawList::AddVertex(Vector2 position, Vector2 uv, Rgba32 color) {
    vertices.push_back({position, color, uv});
    ++batches.back().vertexCount;
}

void DrawList::AddTriangle(int a, int b, int c) {
    int base = static_cast<int>(_meshBase);
    indices.push_back(base + a);
    indices.push_back(base + b);
    indices.push_back(base + c);
    batches.back().indexCount += 3;
}

} // namespace engine
