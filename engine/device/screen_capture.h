// engine/device/screen_capture.h: ScreenCapture, the device service that
// writes the screen to a PNG file. The game asks; the backend that draws the
// frame serves the request at the end of that frame, once the frame has been
// drawn, at the screen's own resolution. The game is not told whether the
// file was written; a failure is in the error log.
#pragma once

#include <string>
#include <vector>

namespace engine {

class ScreenCapture {
public:
    // Asks for this frame's picture in `path`. Requests made during one frame
    // are all served at its end, in order.
    static void CaptureToPng(const std::string& path);

    // What backends use: whether a request waits, and taking the waiting ones.
    static bool Pending();
    static std::vector<std::string> TakePending();

    // Every path asked for since the last reset, served or not (for tests).
    static const std::vector<std::string>& Requested();
    static void Reset();
};

} // namespace engine
