/*
 * Saves a screenshot as a PNG when C is pressed. LateUpdate starts the Capture routine, which
 * names the picture after the local time and writes it to the folder chosen by Folder.
 */
#include "services/screen_shot_manager.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/screen_capture.h"
#include "engine/device/user_folders.h"
#include "engine/input/input.h"

namespace {
std::tm LocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills the caller's own struct, whereas localtime would return shared static
    // storage.
    localtime_r(&now, &local);
    return local;
}
} // namespace

std::string ScreenShotManager::FileStem(const std::tm& t) {
    // tm_year counts from 1900 and tm_mon from 0: 124, 2 and day 5 at 14:07:03 give
    // Screenshot_20240305_140703.
    return fmt::format("Screenshot_{:04}{:02}{:02}_{}{:02}{:02}", t.tm_year + 1900, t.tm_mon + 1,
                       t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

std::string ScreenShotManager::FileName(const std::tm& t) {
    return FileStem(t) + ".png";
}

std::filesystem::path ScreenShotManager::Folder() {
    // A player's pictures belong with their pictures; the data folder holds
    // them only where the desktop names no such folder.
    return engine::PicturesFolder().value_or(engine::Device::DataFolder());
}

void ScreenShotManager::Start() {
    engine::Log::Debug(engine::Device::DataFolder().string());
}

void ScreenShotManager::LateUpdate() {
    if (engine::Input::GetKeyDown(engine::Key::C)) StartRoutine(Capture());
}

engine::Routine ScreenShotManager::Capture() {
    // Waits until the frame is finished, so the capture doesn't catch it half drawn.
    co_await engine::WaitForEndOfFrame();
    engine::ScreenCapture::CaptureToNewPng(Folder(), FileStem(LocalNow()));
    engine::Log::Debug("Screen Shot Captured");
}
