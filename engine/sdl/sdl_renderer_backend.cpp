/*
 * Draws a DrawList through an SDL renderer and keeps an SDL copy of each texture it uses, looked
 * up by the texture's id. Draw first drops copies whose engine texture is gone, then clears the
 * target and submits the batches in order, uploading a texture when its copy is absent or its
 * revision has changed. Present shows the result, and ReadPixels copies it out for a capture. The
 * renderer belongs to the caller.
 */
#include "engine/sdl/sdl_renderer_backend.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

namespace {

Uint8 Byte(float v) {
    // Clamped before scaling, so values out of range cannot wrap round in the byte; 0.5 gives
    // 127.5, which rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

} // namespace

// SDL frees a renderer's textures along with the renderer, so this backend has to be destroyed
// first, or these pointers would already be stale.
SdlRendererBackend::~SdlRendererBackend() {
    for (auto& [id, entry] : _textures)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlRendererBackend::TextureFor(const std::shared_ptr<const Texture>& texture) {
    auto it = _textures.find(texture->Id());
    if (it != _textures.end() && it->second.texture && it->second.revision == texture->Revision())
        return it->second.texture;
    UpdateTexture(texture);
    // Looked up again because UpdateTexture may have added the entry, or erased it when SDL could
    // not make the texture.
    it = _textures.find(texture->Id());
    return it == _textures.end() ? nullptr : it->second.texture;
}

void SdlRendererBackend::UpdateTexture(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return;
    Entry& entry = _textures[texture->Id()];
    if (entry.texture && entry.revision == texture->Revision()) return;
    if (!entry.texture) {
        entry.texture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              texture->Width(), texture->Height());
        if (!entry.texture) {
            Log::Error(fmt::format("Could not make a {}x{} texture: {}", texture->Width(),
                                   texture->Height(), SDL_GetError()));
            // Erasing the entry means the next use tries again. It also ends the `entry`
            // reference, so nothing may use it after this.
            _textures.erase(texture->Id());
            return;
        }
        // Straight alpha, as the engine's texels are stored.
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.source = texture;
    }
    // A new revision goes into the SDL texture made for the first, so a texture must keep its
    // size. The pitch is in bytes: 256 texels of 4 bytes make a row of 1024.
    SDL_UpdateTexture(entry.texture, nullptr, texture->Data(), texture->Width() * 4);
    entry.revision = texture->Revision();
    ++_uploads;
    // SDL keeps the texels now; a texture that can paint them again frees its own copy.
    texture->DropPixels();
}

void SdlRendererBackend::ForgetExpired() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRendererBackend::Draw(const DrawList& list) {
    ForgetExpired();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(list.clearColor.r), Byte(list.clearColor.g),
                           Byte(list.clearColor.b), 255);
    SDL_RenderClear(_renderer);
    for (const DrawBatch& batch : list.batches) {
        if (batch.indexCount == 0) continue;
        SDL_Texture* texture = nullptr;
        if (batch.texture) {
            texture = TextureFor(batch.texture);
            // A batch whose texture failed is left out; drawing it with a null texture would fill
            // its shape with plain vertex colours.
            if (!texture) continue;
            SDL_SetTextureScaleMode(texture, batch.texture->Filter() == TextureFilter::Nearest
                                                 ? SDL_ScaleModeNearest
                                                 : SDL_ScaleModeLinear);
        }
        // Indices count from the batch's own first vertex: with firstVertex at 100, index 2 means
        // vertex 102 of the list.
        const DrawVertex* v = list.vertices.data() + batch.firstVertex;
        constexpr int stride = static_cast<int>(sizeof(DrawVertex));
        static_assert(sizeof(Rgba32) == sizeof(SDL_Color), "vertex colours are SDL colours");
        SDL_RenderGeometryRaw(_renderer, texture, &v->position.x, stride,
                              reinterpret_cast<const SDL_Color*>(&v->color), stride, &v->uv.x,
                              stride, static_cast<int>(batch.vertexCount),
                              list.indices.data() + batch.firstIndex,
                              static_cast<int>(batch.indexCount), static_cast<int>(sizeof(int)));
    }
}

void SdlRendererBackend::Present() {
    SDL_RenderPresent(_renderer);
}

// Call this after Draw and before Present, since SDL does not define what the back buffer holds
// once it has been presented.
std::optional<PngImage> SdlRendererBackend::ReadPixels() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
    PngImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             w * 4) != 0) {
        Log::Error(fmt::format("Could not read the screen: {}", SDL_GetError()));
        return std::nullopt;
    }
    // The picture is of an opaque screen, whatever the target keeps in alpha.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

} // namespace engine
