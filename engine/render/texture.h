// engine/render/texture.h: the CPU side of a texture: RGBA8 pixels, wrap and
// filter modes, and the identity (id, revision) a backend keys its uploads on.
//
// Pixel rows are stored top row first, as images are written and as backends
// upload them: GetPixel(x, 0) is the top-left corner. Code that thinks of rows
// from the bottom (a vertical gradient whose position 0 is the bottom edge)
// writes row Height() - 1 - y.
#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

enum class TextureWrapMode { Clamp, Repeat };
enum class TextureFilter { Linear, Nearest };

// One texel as stored: straight (not premultiplied) alpha.
struct Rgba32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    friend bool operator==(const Rgba32&, const Rgba32&) = default;
};

Rgba32 ToRgba32(const Color& c); // clamped to [0, 1], rounded to the nearest step
Color ToColor(Rgba32 c);

class Texture {
public:
    // A texture of transparent black texels. Width and height must be positive
    // (InvalidArgumentError otherwise). Use Create: textures are shared.
    Texture(int width, int height);
    static std::shared_ptr<Texture> Create(int width, int height);

    using Painter = std::function<std::shared_ptr<Texture>()>;
    // A texture of that size whose texels `painter` makes on their first
    // read (an upload, a pixel asked for): art nobody draws costs nothing.
    // It counts as applied from the start, since its texels are fixed.
    static std::shared_ptr<Texture> Deferred(int width, int height, Painter painter);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Unique for the life of the process; never reused, so a backend may key
    // its uploaded copy on it.
    std::uint64_t Id() const { return _id; }
    // Bumped by Apply(): a backend re-uploads when the revision it holds differs.
    std::uint64_t Revision() const { return _revision; }
    void Apply() { ++_revision; }

    // Sampler state: read by the backend at each draw, so changing it needs no Apply().
    TextureWrapMode WrapMode() const { return _wrap; }
    void SetWrapMode(TextureWrapMode mode) { _wrap = mode; }
    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter) { _filter = filter; }

    // A texture whose texels can be made again (art painted in code) may give
    // its own copy up once a backend holds them: DropPixels frees it, and the
    // next read of the texels paints them anew, the same as before. The
    // texels do not change, so neither does the revision.
    void SetPainter(Painter painter) { _painter = std::move(painter); }
    void DropPixels() const;
    bool HoldsPixels() const { return !_pixels.empty(); }

    // x from the left, y from the top; outside the texture: ArgumentOutOfRangeError.
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    void SetPixel32(int x, int y, Rgba32 c);
    Rgba32 GetPixel32(int x, int y) const;

    // All texels, row by row from the top; Width() * Height() entries.
    std::span<Rgba32> Pixels() { return Held(); }
    std::span<const Rgba32> Pixels() const { return Held(); }
    // The same texels as bytes R, G, B, A, ready for an upload or a PNG.
    const std::uint8_t* Data() const {
        return reinterpret_cast<const std::uint8_t*>(Held().data());
    }

private:
    struct Unpainted {};
    Texture(Unpainted, int width, int height, Painter painter);

    std::size_t IndexOf(int x, int y) const;
    std::vector<Rgba32>& Held() const;

    int _width;
    int _height;
    std::uint64_t _id;
    std::uint64_t _revision = 0;
    TextureWrapMode _wrap = TextureWrapMode::Clamp;
    TextureFilter _filter = TextureFilter::Linear;
    mutable std::vector<Rgba32> _pixels; // empty while dropped
    Painter _painter;
};

static_assert(sizeof(Rgba32) == 4, "texels are uploaded as packed bytes");

} // namespace engine
