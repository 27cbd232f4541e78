// tests/engine/golden_image.h: compares a picture with its stored copy in
// tests/golden/. After a change that is meant to alter the look, run with
// OBVERSE_UPDATE_GOLDEN=1 to write the new pictures, look at them, and commit
// them with the change.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/png.h"

namespace golden {

inline std::string Path(const std::string& name) {
    return std::string(OBVERSE_SOURCE_DIR) + "/tests/golden/" + name + ".png";
}

// Compares with the stored picture; on a difference the new one is written
// beside the build for a look.
inline void ExpectGolden(const std::string& name, const engine::PngImage& image) {
    ASSERT_FALSE(image.rgba.empty());
    const char* update = std::getenv("OBVERSE_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(engine::WritePng(Path(name), image.width, image.height, image.rgba));
        return;
    }
    auto stored = engine::ReadPng(Path(name));
    ASSERT_TRUE(stored) << Path(name) << " is missing; run with OBVERSE_UPDATE_GOLDEN=1";
    if (*stored == image) return;
    std::filesystem::path actual =
        std::filesystem::path(OBVERSE_BINARY_DIR) / "golden-actual" / (name + ".png");
    std::filesystem::create_directories(actual.parent_path());
    engine::WritePng(actual.string(), image.width, image.height, image.rgba);
    std::size_t differing = 0;
    if (stored->width == image.width && stored->height == image.height)
        for (std::size_t i = 0; i < image.rgba.size(); i += 4)
            differing += !std::equal(&image.rgba[i], &image.rgba[i] + 4, &stored->rgba[i]);
    ADD_FAILURE() << name << ": " << image.width << "x" << image.height << " against "
                  << stored->width << "x" << stored->height << ", " << differing
                  << " pixels differ; the new picture is " << actual;
}

// The rectangle (x, y, width, height; pixels from the top left) of `image`.
inline engine::PngImage Crop(const engine::PngImage& image, int x, int y, int width, int height) {
    engine::PngImage out;
    x = std::clamp(x, 0, image.width);
    y = std::clamp(y, 0, image.height);
    out.width = std::clamp(width, 0, image.width - x);
    out.height = std::clamp(height, 0, image.height - y);
    out.rgba.reserve(static_cast<std::size_t>(out.width * out.height * 4));
    for (int row = y; row < y + out.height; ++row) {
        const auto* from = &image.rgba[static_cast<std::size_t>((row * image.width + x) * 4)];
        out.rgba.insert(out.rgba.end(), from, from + out.width * 4);
    }
    return out;
}

} // namespace golden
