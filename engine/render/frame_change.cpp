/*
 * Compares a draw list with a copy of the last one that differed, leaving the cheap size and
 * colour tests first. Textures are reduced to id and revision, so the copy keeps none of them
 * alive.
 */
#include "engine/render/frame_change.h"

#include <cstring>

namespace engine {

namespace {

// Comparing bytes makes 0 and -0 differ, which costs at most one needless redraw. The assertion
// rules out padding, whose bytes could differ at random.
bool SameVertices(const std::vector<DrawVertex>& a, const std::vector<DrawVertex>& b) {
    static_assert(sizeof(DrawVertex) == 5 * sizeof(float), "vertices compare byte by byte");
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(DrawVertex)) == 0);
}

} // namespace

FrameChange::Batch FrameChange::Of(const DrawBatch& b) {
    return {b.texture ? b.texture->Id() : 0,
            b.texture ? b.texture->Revision() : 0,
            b.firstVertex,
            b.vertexCount,
            b.firstIndex,
            b.indexCount};
}

bool FrameChange::Same(const DrawList& list) const {
    if (!_known || list.width != _width || list.height != _height || !(list.clearColor == _clear))
        return false;
    // Equal batch counts are settled here, so the loop below can index both lists.
    if (list.batches.size() != _batches.size() || list.indices != _indices ||
        !SameVertices(list.vertices, _vertices))
        return false;
    // A texture whose texels changed (a glyph added to an atlas page) draws
    // differently from the same triangles, so its revision counts too.
    for (std::size_t i = 0; i < _batches.size(); ++i)
        if (!(Of(list.batches[i]) == _batches[i])) return false;
    return true;
}

bool FrameChange::Changed(const DrawList& list) {
    // An equal list needs no copying, as the stored one already matches it.
    if (Same(list)) return false;
    _known = true;
    _width = list.width;
    _height = list.height;
    _clear = list.clearColor;
    _vertices = list.vertices;
    _indices = list.indices;
    _batches.clear();
    for (const DrawBatch& b : list.batches)
        _batches.push_back(Of(b));
    return true;
}

} // namespace engine
