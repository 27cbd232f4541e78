// services/screen_shot_manager.h: ScreenShotManager, the single instance that
// saves a screenshot when the C key goes down: at the end of that frame,
// once it has been drawn, the screen is captured at its own resolution into
// a new file "Screenshot_yyyyMMdd_Hmmss.png" (local time, the hour without a
// leading zero; "-2", "-3"... before ".png" when the name is taken) in the
// player's pictures folder, or in the data folder where there is none.
// Nothing already at the name (a link, a FIFO, another picture) is written
// through or replaced.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/routine.h"
#include "support/singleton.h"

class ScreenShotManager : public Singleton<ScreenShotManager> {
public:
    // "Screenshot_{0:yyyyMMdd_Hmmss}" for that local time.
    static std::string FileStem(const std::tm& localTime);
    // The stem and ".png": the name a capture gets when it is free.
    static std::string FileName(const std::tm& localTime);
    // The folder captures go to: the pictures folder (xdg-user-dirs), else
    // the persistent data folder.
    static std::filesystem::path Folder();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine Capture();
};
