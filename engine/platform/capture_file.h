// engine/platform/capture_file.h: SaveCapture, how every backend turns a
// capture request and the frame's pixels into a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/device/screen_capture.h"

namespace engine {

// Writes the RGBA8 picture (rows top first) for `request`: the file it names
// replaced, or a new file (ScreenCapture::WriteNewFile). The path written,
// or none with an error line.
std::optional<std::filesystem::path> SaveCapture(const CaptureRequest& request, int width,
                                                 int height, std::span<const std::uint8_t> rgba);

} // namespace engine
