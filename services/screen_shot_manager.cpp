/*
 * Polls the C key late in each frame and starts a routine that writes the screen to a PNG. The
 * path is the parent of the data folder joined with a name built from the local clock.
 */
#include "services/screen_shot_manager.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/screen_capture.h"
#include "engine/input/input.h"

namespace {
std::tm LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
} // namespace

std::string ScreenShotManager::FileName(const std::tm& t) {
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets: 5 March 2024 at 09:07:02
    // gives Screenshot_20240305_90702.png.
    return fmt::format("Screenshot_{:04}{:02}{:02}_{}{:02}{:02}.png", t.tm_year + 1900,
                       t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

std::filesystem::path ScreenShotManager::FilePath(const std::tm& localTime) {
    return engine::Device::DataFolder().parent_path() / FileName(localTime);
}

void ScreenShotManager::Start() {
    engine::Log::Debug(engine::Device::DataFolder().string());
}

void ScreenShotManager::LateUpdate() {
    if (engine::Input::GetKeyDown(engine::Key::C)) StartRoutine(Capture());
}

engine::Routine ScreenShotManager::Capture() {
    co_await engine::WaitForEndOfFrame();
    // The clock is read after the wait, so the name carries the time of the capture rather than of
    // the key press.
    engine::ScreenCapture::CaptureToPng(FilePath(LocalNow()).string());
    engine::Log::Debug("Screen Shot Captured");
}
