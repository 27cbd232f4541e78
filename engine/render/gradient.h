// engine/render/gradient.h: a colour gradient over positions 0..1, made of
// colour keys and optional alpha keys, and the small texture baked from one.
#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"

#include <memory>
#include <vector>

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.f; // 0..1
    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
    float alpha = 1.f;
    float time = 0.f; // 0..1
    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

enum class GradientMode {
    Blend, // linear between neighbouring keys
    Fixed  // each key holds until the next key's position
};

class Gradient {
public:
    // White throughout, as a freshly made gradient in a scene is.
    Gradient() = default;
    // Keys may come in any order; they are kept sorted by time. Without alpha
    // keys the alpha follows the colour keys' own alpha.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys = {},
             GradientMode mode = GradientMode::Blend);
    // A gradient from `from` at 0 to `to` at 1.
    static Gradient Between(Color from, Color to);

    void SetKeys(std::vector<GradientColorKey> colorKeys,
                 std::vector<GradientAlphaKey> alphaKeys = {});
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    GradientMode Mode() const { return _mode; }
    void SetMode(GradientMode mode) { _mode = mode; }

    // The colour at `time`, clamped to 0..1; before the first key the first
    // key's colour, after the last the last's. No keys at all reads white.
    Color Evaluate(float time) const;

    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    std::vector<GradientColorKey> _colorKeys{{Color::White(), 0.f}, {Color::White(), 1.f}};
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

// A `width` x `height` texture holding the gradient from its bottom row
// (position 0) to its top row (position 1): the row y rows above the bottom,
// stored at Height() - 1 - y, is Evaluate(y / (height - 1)); a one-row texture
// takes position 0. Clamped, linearly filtered and applied.
std::shared_ptr<Texture> CreateVerticalGradientTexture(const Gradient& gradient, int width,
                                                       int height);

} // namespace engine
