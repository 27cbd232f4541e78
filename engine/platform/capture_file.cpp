/*
 * Writes the frame as a PNG and returns the path it ended up at.
 */
#include "engine/platform/capture_file.h"

#include "engine/render/png.h"

namespace engine {

std::optional<std::filesystem::path> SaveCapture(const CaptureRequest& request, int width,
                                                 int height, std::span<const std::uint8_t> rgba) {
    // With no stem the path is the file itself; otherwise WriteNewFile settles the name, so
    // callers need the returned path.
    if (request.stem.empty()) {
        if (!WritePng(request.path.string(), width, height, rgba)) return std::nullopt;
        return request.path;
    }
    return ScreenCapture::WriteNewFile(request.path, request.stem, ".png",
                                       EncodePng(width, height, rgba));
}

} // namespace engine
