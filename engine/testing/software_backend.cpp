/*
 * Rasterises draw lists with SDL's software renderer and returns the result as RGBA bytes. Open
 * stacks three things, a surface, a renderer on it and the drawing backend on that renderer, and
 * Close takes them down in reverse. Draw first fits the surface to the list, and ReadPixels
 * converts what the surface holds. When SDL cannot make them, drawing does nothing and reading
 * gives no picture.
 */
#include "engine/testing/software_backend.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_renderer_backend.h"

namespace engine {

SoftwareBackend::SoftwareBackend(int width, int height) : _width(width), _height(height) {
    if (width <= 0 || height <= 0) throw InvalidArgumentError();
    Open();
}

SoftwareBackend::~SoftwareBackend() {
    Close();
}

void SoftwareBackend::Open() {
    // The format of a desktop window's surface, so a headless picture is
    // what the desktop's software renderer shows, to the bit.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_surface || !_renderer) {
        Log::Error(fmt::format("Could not make a {}x{} software renderer: {}", _width, _height,
                               SDL_GetError()));
        // Frees the surface if only the renderer failed, so the members are either all set or all
        // null.
        Close();
        return;
    }
    _draw = std::make_unique<SdlRendererBackend>(_renderer);
}

void SoftwareBackend::Close() {
    // The drawing backend uses the renderer, so it goes first. The pointers are nulled below so
    // that a second Close, or one after a failed Open, does nothing.
    _draw.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    _renderer = nullptr;
    _surface = nullptr;
}

void SoftwareBackend::Resize(int width, int height) {
    if (width <= 0 || height <= 0) throw InvalidArgumentError();
    // The surface test lets a call with an unchanged size try again after a failed Open.
    if (width == _width && height == _height && _surface) return;
    Close();
    _width = width;
    _height = height;
    Open();
}

void SoftwareBackend::UpdateTexture(const std::shared_ptr<const Texture>& texture) {
    if (_draw) _draw->UpdateTexture(texture);
}

void SoftwareBackend::Draw(const DrawList& list) {
    if (list.width > 0 && list.height > 0) Resize(list.width, list.height);
    if (_draw) _draw->Draw(list);
}

std::optional<PngImage> SoftwareBackend::ReadPixels() {
    if (!_surface) return std::nullopt;
    PngImage image{_width, _height,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(_width) * _height * 4)};
    // Source rows are the surface's pitch apart, while the picture's rows are packed at 4 bytes a
    // pixel.
    if (SDL_ConvertPixels(_width, _height, _surface->format->format, _surface->pixels,
                          _surface->pitch, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                          _width * 4) != 0)
        return std::nullopt;
    // A screen is opaque, whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

PngImage SoftwareBackend::Render(const DrawList& list) {
    Draw(list);
    auto image = ReadPixels();
    // A failed read becomes a picture with no bytes, which callers detect by its empty rgba.
    return image ? std::move(*image) : PngImage{};
}

} // namespace engine
