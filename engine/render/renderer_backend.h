// engine/render/renderer_backend.h: RendererBackend, what a backend does with
// the draw list: keep its own copies of the textures (keyed on a texture's id
// and brought up to date when its revision changes), draw the list, show it,
// and read back the drawn frame for screen captures.
#pragma once

#include <memory>
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"

namespace engine {

class RendererBackend {
public:
    virtual ~RendererBackend() = default;

    // Uploads a texture the backend has not seen, or again when its
    // Revision() differs from the copy held. Draw calls it for every batch,
    // so a caller only needs it to upload ahead of time.
    virtual void UpdateTexture(const std::shared_ptr<const Texture>& texture) = 0;
    // Clears to the list's colour and draws its batches in order.
    virtual void Draw(const DrawList& list) = 0;
    // Shows what was drawn (a window flips; an image has nothing to do).
    virtual void Present() = 0;
    // The frame drawn last, RGBA rows top first, before it is presented;
    // nullopt when it cannot be read.
    virtual std::optional<PngImage> ReadPixels() = 0;
};

} // namespace engine
