// engine/device/screen_capture.h: ScreenCapture, the device service that
// writes the screen to a PNG file. The game asks; the backend that draws the
// frame serves the request at the end of that frame, once the frame has been
// drawn, at the screen's own resolution. The game is not told whether the
// file was written; a failure is in the error log.
//
// A capture the player takes is a new file: it is created only where no
// entry of that name exists (O_CREAT | O_EXCL, and O_NOFOLLOW), so a link,
// a FIFO, a folder or another file planted at the name is never written
// through, blocked on or replaced; the next free name is taken instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct CaptureRequest {
    // The file to write, replaced if it exists; or, with a stem, the folder
    // to create the new file in.
    std::filesystem::path path;
    // Set: a new file "<stem>.png" in `path`, or "<stem>-2.png", "<stem>-3.png"...
    // when that name is taken.
    std::string stem;
    friend bool operator==(const CaptureRequest&, const CaptureRequest&) = default;
};

class ScreenCapture {
public:
    // Asks for this frame's picture in `path` (the runner's screenshots,
    // tests). Requests made during one frame are all served at its end, in
    // order.
    static void CaptureToPng(const std::string& path);
    // Asks for this frame's picture in a new file of `folder` named from
    // `stem`.
    static void CaptureToNewPng(const std::filesystem::path& folder, std::string stem);

    // What backends use: whether a request waits, and taking the waiting ones.
    static bool Pending();
    static std::vector<CaptureRequest> TakePending();

    // Every request since the last reset, served or not (for tests).
    static const std::vector<CaptureRequest>& Requested();
    static void Reset();

    // Creates "<stem><extension>" in `folder`, or the first free of
    // "<stem>-2<extension>" to "<stem>-999<extension>", and writes `bytes`
    // into it. The path written, or none with an error line; a file it
    // created and could not fill is removed.
    static std::optional<std::filesystem::path> WriteNewFile(const std::filesystem::path& folder,
                                                             const std::string& stem,
                                                             const std::string& extension,
                                                             std::span<const std::uint8_t> bytes);
};

} // namespace engine
