// engine/render/png.h: PNG files of RGBA8 images (screen captures, art
// previews) and their decoding back, for tests and tools.
#pragma once

#include "engine/render/texture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 image, rows top first.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes
    friend bool operator==(const PngImage&, const PngImage&) = default;
};

// Writes `rgba` (width * height * 4 bytes, rows top first) to `path`. Returns
// false, with an error log line, when the file cannot be written;
// InvalidArgumentError when the sizes do not match.
bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);
bool WritePng(const std::string& path, const Texture& texture);

// The PNG bytes of an image, for targets that store files themselves.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba);

// Decodes a PNG into RGBA8 (any channel layout is expanded); nullopt when the
// file is missing or not a PNG.
std::optional<PngImage> ReadPng(const std::string& path);
std::optional<PngImage> DecodePng(std::span<const std::uint8_t> bytes);

} // namespace engine
