/*
 * Looks up colour and alpha separately, each in its own key list, and can bake the result into a
 * texture one row at a time. The lookup walks neighbouring keys and relies on SetKeys having
 * sorted both lists by time.
 */
#include "engine/render/gradient.h"

#include <algorithm>

namespace engine {

namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys sharing a time keep their given order and form a hard step: the later one
    // takes over exactly at that time.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The index of the key at or before t and the blend towards the next one.
template <class Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float t, GradientMode mode) {
    // Reads the front key, so callers must check for an empty list first.
    if (t <= keys.front().time) return {0, 0.f};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        if (t < b.time) {
            if (mode == GradientMode::Fixed) return {i, 0.f};
            float span = b.time - a.time;
            // Keys at 0.2 and 0.6 with t = 0.3 give index 0 and a blend of 0.1 / 0.4 = 0.25.
            return {i, span > 0.f ? (t - a.time) / span : 1.f};
        }
    }
    return {keys.size() - 1, 0.f};
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : _mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(Color from, Color to) {
    return Gradient(std::vector<GradientColorKey>{{from, 0.f}, {to, 1.f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    SortByTime(_colorKeys);
    SortByTime(_alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    float t = std::clamp(time, 0.f, 1.f);
    Color c = Color::White();
    if (!_colorKeys.empty()) {
        auto [i, f] = Locate(_colorKeys, t, _mode);
        // A blend of 0 is what Locate returns for the last key, so this test also keeps i + 1
        // inside the list.
        c = f > 0.f ? Lerp(_colorKeys[i].color, _colorKeys[i + 1].color, f) : _colorKeys[i].color;
    }
    if (!_alphaKeys.empty()) {
        auto [i, f] = Locate(_alphaKeys, t, _mode);
        float a = _alphaKeys[i].alpha;
        // Replaces the alpha that came from the colour keys rather than multiplying it.
        c.a = f > 0.f ? a + (_alphaKeys[i + 1].alpha - a) * f : a;
    }
    return c;
}

std::shared_ptr<Texture> CreateVerticalGradientTexture(const Gradient& gradient, int width,
                                                       int height) {
    auto texture = Texture::Create(width, height);
    for (int y = 0; y < height; ++y) {
        // A single row would otherwise divide by zero.
        float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.f;
        Rgba32 c = ToRgba32(gradient.Evaluate(t));
        for (int x = 0; x < width; ++x)
            texture->SetPixel32(x, height - 1 - y, c);
    }
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetFilter(TextureFilter::Linear);
    texture->Apply();
    return texture;
}

} // namespace engine
