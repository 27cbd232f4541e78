#include "support/utils.h"

namespace MyGame {

namespace {
constexpr int kWidth = 1;
constexpr int kHeight = 10;
} // namespace

std::shared_ptr<engine::Texture> Utils::CreateTexture(const engine::Gradient& gradient) {
    auto texture = engine::Texture::Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // Rows are counted from the bottom; the texture stores its top row first.
        engine::Color c = gradient.Evaluate(static_cast<float>(y) / (kHeight - 1));
        texture->SetPixel(0, kHeight - 1 - y, c);
    }
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply();
    return texture;
}

} // namespace MyGame
