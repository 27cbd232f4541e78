// engine/render/frame_change.h: FrameChange, whether a frame's draw list puts
// anything new on screen. When nothing moves and no input comes, the list a
// frame builds is the one already shown, texture for texture and texel for
// texel, and a backend need not draw or present it: an idle screen costs no
// drawing at all, and the first frame that differs (a touch, a key, a resize,
// an animation starting) is drawn at once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class FrameChange {
public:
    // True when `list` differs from the list last seen here (or nothing was
    // seen since Forget); the list is remembered either way.
    bool Changed(const DrawList& list);
    // The next list counts as changed, whatever it holds: the shown frame
    // was lost (the window was uncovered, the backend made anew).
    void Forget() { _known = false; }

private:
    struct Batch {
        std::uint64_t texture = 0; // its id: never reused, unlike an address
        std::uint64_t revision = 0;
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        friend bool operator==(const Batch&, const Batch&) = default;
    };
    static Batch Of(const DrawBatch& batch);
    bool Same(const DrawList& list) const;

    bool _known = false;
    int _width = 0;
    int _height = 0;
    Color _clear;
    std::vector<DrawVertex> _vertices;
    std::vector<int> _indices;
    std::vector<Batch> _batches;
};

} // namespace engine
