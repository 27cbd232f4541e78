// services/screen_shot_manager.h: ScreenShotManager, the single instance that
// saves a screenshot when the C key goes down: at the end of that frame,
// once it has been drawn, the screen is captured at its own resolution into
// "Screenshot_yyyyMMdd_Hmmss.png" (local time, the hour without a leading
// zero) in the parent folder of the persistent data folder.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/routine.h"
#include "support/singleton.h"

class ScreenShotManager : public Singleton<ScreenShotManager> {
public:
    // "Screenshot_{0:yyyyMMdd_Hmmss}.png" for that local time.
    static std::string FileName(const std::tm& localTime);
    // The file a capture taken at that local time goes to.
    static std::filesystem::path FilePath(const std::tm& localTime);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine Capture();
};
