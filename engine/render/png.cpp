/*
 * Converts between RGBA8 pixels and PNG bytes with the stb libraries, whose implementations are
 * compiled here with their own file access switched off. Both directions therefore pass through
 * memory: writing encodes the whole image first and then stores it, reading loads the whole file
 * and then decodes it. No state is kept between calls.
 */
#include "engine/render/png.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"

#include <fmt/format.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <cstdio>
#include <iterator>

namespace engine {

namespace {

void CheckSize(int width, int height, std::span<const std::uint8_t> rgba) {
    // The factors are widened before multiplying, so the product is not computed in int; a 2 x 3
    // image must come with exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw InvalidArgumentError();
}

// stb's write callback: `context` is the vector EncodePng passes in, and each call appends to its
// end.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba) {
    CheckSize(width, height, rgba);
    std::vector<std::uint8_t> out;
    // The last argument is the row stride in bytes: rows are tightly packed, 4 bytes a pixel.
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    // Encoding precedes fopen, so a size mismatch throws before an existing file is truncated.
    std::vector<std::uint8_t> bytes = EncodePng(width, height, rgba);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file != nullptr && !bytes.empty();
    if (ok) ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes, so a write error may surface only here.
    if (file != nullptr && std::fclose(file) != 0) ok = false;
    if (!ok) Log::Error(fmt::format("Could not write PNG {}", path));
    return ok;
}

bool WritePng(const std::string& path, const Texture& texture) {
    std::span<const std::uint8_t> bytes(texture.Data(), texture.Pixels().size() * 4);
    return WritePng(path, texture.Width(), texture.Height(), bytes);
}

std::optional<PngImage> DecodePng(std::span<const std::uint8_t> bytes) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb return four channels whatever the file holds; `channels` receives the
    // file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                            &height, &channels, 4);
    if (pixels == nullptr) return std::nullopt;
    PngImage image{width, height, {}};
    // The pixels are copied out because stb's buffer must go back through stbi_image_free.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<PngImage> ReadPng(const std::string& path) {
    FileContents file = AtomicFile::Read(path);
    if (file.status != ReadStatus::Ok) return std::nullopt;
    return DecodePng(
        std::span(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()));
}

} // namespace engine
