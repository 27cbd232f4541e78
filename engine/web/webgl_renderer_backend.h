// engine/web/webgl_renderer_backend.h: WebGlRendererBackend, the draw list
// drawn with WebGL 1 on the page's canvas: one shader (texel times vertex
// colour, straight alpha blended over), one GL texture per engine texture,
// uploaded again when its revision changes and deleted once the engine
// texture is gone. A backend lives as long as its context: when the browser
// takes the context away, a new backend is made for the one it gives back.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer_backend.h"

namespace engine {

class WebGlRendererBackend : public RendererBackend {
public:
    // Needs the canvas's WebGL context to be current.
    WebGlRendererBackend();
    ~WebGlRendererBackend() override;
    WebGlRendererBackend(const WebGlRendererBackend&) = delete;
    WebGlRendererBackend& operator=(const WebGlRendererBackend&) = delete;

    void UpdateTexture(const std::shared_ptr<const Texture>& texture) override;
    void Draw(const DrawList& list) override;
    void Present() override {} // the browser shows the canvas after the frame
    std::optional<PngImage> ReadPixels() override;

    bool Ready() const { return _program != 0; }
    // Forgets every GL object without deleting it: the context that made them
    // was lost, and its names mean nothing to the context given back.
    void Abandon();
    std::size_t CachedTextureCount() const { return _textures.size(); }
    std::size_t UploadCount() const { return _uploads; }

private:
    struct Entry {
        GLuint texture = 0;
        std::uint64_t revision = 0;
        std::weak_ptr<const Texture> source;
        int width = 0;
        int height = 0;
        // Sampler state as last set on the GL texture.
        GLint filter = 0;
        GLint wrap = 0;
    };
    void WarmUp();
    // The vertex attributes: a DrawVertex each, read from the vertex buffer
    // from `firstVertex` on.
    void EnableVertexLayout();
    void PointVertexLayout(std::size_t firstVertex);
    Entry* EntryFor(const std::shared_ptr<const Texture>& texture);
    void ApplySampler(Entry& entry, const Texture& texture);
    void ForgetExpired();

    GLuint _program = 0;
    GLint _screenSize = -1;
    GLint _sampler = -1;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _white = 0; // for batches without a texture
    bool _wideIndices = false;
    int _width = 0;
    int _height = 0;
    std::vector<std::uint16_t> _shortIndices;
    std::unordered_map<std::uint64_t, Entry> _textures;
    std::size_t _uploads = 0;
};

} // namespace engine
