// scenes/art/painting_ahead.h: paints a list of textures on worker threads as
// soon as it is made, in the order given (the order a start shows them), so
// that the frames after the first find their art painted. A texture read
// before a worker finished it is painted by the reader at once: the reader
// never waits. Where there are no threads (the phone build) nothing is
// painted ahead: each texture paints when first read.
#pragma once

#include "engine/render/texture.h"

#include <memory>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace Art {

class PaintingAhead {
public:
    explicit PaintingAhead(std::vector<engine::Texture::Painter> painters);
    // Waits for the workers: at most the painting they are doing.
    ~PaintingAhead();
    PaintingAhead(const PaintingAhead&) = delete;
    PaintingAhead& operator=(const PaintingAhead&) = delete;

    // The painter for texture `index`: its first call hands over the
    // texture painted ahead, any later call paints anew.
    engine::Texture::Painter PainterFor(std::size_t index) const;
    // Whether texture `index` was painted ahead, so that its first read takes
    // it as it is (always false where nothing is painted ahead).
    bool PaintedAhead(std::size_t index) const;

private:
    struct Job;
    struct Shared;
    std::shared_ptr<Shared> _shared;
#ifndef __EMSCRIPTEN__
    std::vector<std::thread> _workers;
#endif
};

} // namespace Art
