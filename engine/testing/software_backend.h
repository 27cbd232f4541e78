// engine/testing/software_backend.h: SoftwareBackend, the draw list
// rasterised by SDL's software renderer onto a surface in memory: no display
// and no GPU, and the same pixels on every run, so headless screenshots and
// golden images can be compared byte for byte.
#pragma once

#include <memory>

#include "engine/render/renderer_backend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlRendererBackend;

class SoftwareBackend : public RendererBackend {
public:
    SoftwareBackend(int width, int height);
    ~SoftwareBackend() override;
    SoftwareBackend(const SoftwareBackend&) = delete;
    SoftwareBackend& operator=(const SoftwareBackend&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    // A new surface of that size (the textures are uploaded again).
    void Resize(int width, int height);

    void UpdateTexture(const std::shared_ptr<const Texture>& texture) override;
    // Draws at the list's size, resizing the surface first when it differs.
    void Draw(const DrawList& list) override;
    void Present() override {}
    std::optional<PngImage> ReadPixels() override;

    // Draw, then ReadPixels.
    PngImage Render(const DrawList& list);

private:
    void Open();
    void Close();

    int _width;
    int _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRendererBackend> _draw;
};

} // namespace engine
