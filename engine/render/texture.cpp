#include "engine/render/texture.h"

#include "engine/core/errors.h"

#include <atomic>
#include <cmath>

namespace engine {

namespace {

// Ids only ever grow: a reset would let a new texture take the id of one a
// backend still caches. They carry no game state, so tests need no reset.
std::atomic<std::uint64_t> nextTextureId{1};

// Rounds half away from zero, as lround would, without its library call
// (painting the art converts every texel): in double the sum is exact.
std::uint8_t ToByte(float v) {
    if (!(v > 0.f)) return 0; // NaN too
    if (v >= 1.f) return 255;
    return static_cast<std::uint8_t>(static_cast<double>(v * 255.f) + 0.5);
}

} // namespace

Rgba32 ToRgba32(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color ToColor(Rgba32 c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

Texture::Texture(int width, int height) : _width(width), _height(height), _id(nextTextureId++) {
    if (width <= 0 || height <= 0) throw InvalidArgumentError();
    _pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
    return std::make_shared<Texture>(width, height);
}

Texture::Texture(Unpainted, int width, int height, Painter painter)
    : _width(width), _height(height), _id(nextTextureId++), _revision(1),
      _painter(std::move(painter)) {
    if (width <= 0 || height <= 0 || !_painter) throw InvalidArgumentError();
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, Painter painter) {
    // Not make_shared: the constructor is private.
    return std::shared_ptr<Texture>(new Texture(Unpainted{}, width, height, std::move(painter)));
}

void Texture::DropPixels() const {
    if (!_painter) return;
    std::vector<Rgba32>().swap(_pixels);
}

std::vector<Rgba32>& Texture::Held() const {
    if (_pixels.empty()) {
        std::shared_ptr<Texture> fresh = _painter();
        if (!fresh || fresh->_width != _width || fresh->_height != _height)
            throw InvalidOperationError();
        _pixels = std::move(fresh->Held());
    }
    return _pixels;
}

std::size_t Texture::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) throw ArgumentOutOfRangeError();
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
           static_cast<std::size_t>(x);
}

void Texture::SetPixel(int x, int y, const Color& c) {
    Held()[IndexOf(x, y)] = ToRgba32(c);
}

Color Texture::GetPixel(int x, int y) const {
    return ToColor(Held()[IndexOf(x, y)]);
}

void Texture::SetPixel32(int x, int y, Rgba32 c) {
    Held()[IndexOf(x, y)] = c;
}

Rgba32 Texture::GetPixel32(int x, int y) const {
    return Held()[IndexOf(x, y)];
}

} // namespace engine
