// engine/sdl/sdl_renderer_backend.h: SdlRendererBackend, the draw list drawn
// by an SDL renderer with SDL_RenderGeometryRaw: a window's accelerated (or
// software) renderer, or the headless software renderer on a surface. It
// keeps one SDL texture per engine texture and lets it go when the engine
// texture is gone.
#pragma once

#include <cstdint>
#include <unordered_map>

#include <SDL.h>

#include "engine/render/renderer_backend.h"

namespace engine {

class SdlRendererBackend : public RendererBackend {
public:
    // Draws with `renderer`, which stays the caller's.
    explicit SdlRendererBackend(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlRendererBackend() override;
    SdlRendererBackend(const SdlRendererBackend&) = delete;
    SdlRendererBackend& operator=(const SdlRendererBackend&) = delete;

    void UpdateTexture(const std::shared_ptr<const Texture>& texture) override;
    void Draw(const DrawList& list) override;
    void Present() override;
    std::optional<PngImage> ReadPixels() override;

    SDL_Renderer* renderer() const { return _renderer; }
    std::size_t CachedTextureCount() const { return _textures.size(); }
    // Uploads since the backend began (a steady frame makes none).
    std::size_t UploadCount() const { return _uploads; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t revision = 0;
        std::weak_ptr<const Texture> source;
    };
    SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& texture);
    void ForgetExpired();

    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Entry> _textures;
    std::size_t _uploads = 0;
};

} // namespace engine
