// Screenshots: the file name, the folder it goes to, and when the capture is
// asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/screen_capture.h"
#include "engine/input/input.h"
#include "engine/platform/services.h"
#include "services/screen_shot_manager.h"
#include "tests/engine/scoped_env.h"
#include "tests/engine/storage_test_folder.h"

namespace {

// std::tm counts years from 1900 and months from 0, so 2024 and 3 are stored as 124 and 2. The
// weekday and day of the year stay zero.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(ScreenShotName, DateTimeWithTheHourUnpadded) {
    struct Case {
        std::tm time;
        const char* name;
    };
    // Each field but the hour is zero-padded, the year to four digits. So 9:07:03 gives 90703,
    // midnight gives 00000, and the time part has five or six digits.
    const Case cases[] = {
        {At(2024, 3, 5, 9, 7, 3), "Screenshot_20240305_90703.png"},
        {At(2024, 12, 31, 23, 59, 59), "Screenshot_20241231_235959.png"},
        {At(2025, 1, 1, 0, 0, 0), "Screenshot_20250101_00000.png"},
        {At(999, 1, 9, 10, 5, 0), "Screenshot_09990109_100500.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenShotManager::FileName(c.time), c.name);
}

using storage_test::ScopedEnv;

// Members are built in the order they are declared, and that order matters: the temporary folder
// gives the player's path, the path gives HOME, and the environment is in place before the
// constructor starts the services.
struct ScreenShots : ::testing::Test {
    storage_test::TempFolder home;
    // The player's folder, whose data folder the game is given.
    const std::filesystem::path player = std::filesystem::canonical(home.path()) / "player";
    ScopedEnv homeVar{"HOME", player.c_str()};
    // Both variables start out cleared, so the desktop of whoever runs the tests has no say in
    // which folder is picked.
    ScopedEnv config{"XDG_CONFIG_HOME", nullptr};
    ScopedEnv pictures{"XDG_PICTURES_DIR", nullptr};
    engine::Runtime rt;
    engine::LogCapture log;
    ScreenShots() {
        // Only the temporary folder exists until now; the path to the player's folder was just
        // computed from it.
        std::filesystem::create_directories(player);
        engine::Device::Reset();
        engine::StartServices(rt, engine::ServiceSetup().Data(player / "data"));
        engine::Input::Reset();
    }
    ~ScreenShots() override {
        // Device and Input keep static state that outlives the fixture, so it is cleared here as
        // well as at the start.
        engine::Device::Reset();
        engine::Input::Reset();
    }
    // The build scope ends on return, so the component is complete before a test runs its first
    // frame.
    void Make() {
        engine::BuildScope scope;
        engine::SceneObject::Create("ScreenShotManager").AddComponent<ScreenShotManager>();
    }
};

// The player's pictures folder as the desktop names it, else ~/Pictures,
// else the data folder: never the data folder's parent, never a folder that
// is not there.
TEST_F(ScreenShots, TheFileGoesToThePicturesFolderElseTheDataFolder) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::vector<const char*> folders;       // made under the home folder
        std::optional<std::string> userDirs;    // ~/.config/user-dirs.dirs
        std::optional<std::string> environment; // XDG_PICTURES_DIR
        std::optional<std::string> configHome;  // XDG_CONFIG_HOME, under home
        const char* expected;                   // under home; "" for the data folder
    };
    // Where a setting should win, a rival such as Pictures is often made too, so a lookup that
    // ignored the setting would give the wrong folder and not pass by luck.
    const Case cases[] = {
        {"named in the settings",
         {"Bilder", "Pictures"},
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         {},
         {},
         "Bilder"},
        {"named by its full path", {"shots"}, "XDG_PICTURES_DIR=\"HOME/shots\"\n", {}, {}, "shots"},
        {"the settings' last line wins",
         {"one", "two"},
         "XDG_PICTURES_DIR=\"$HOME/one\"\nXDG_PICTURES_DIR=\"$HOME/two\"\n",
         {},
         {},
         "two"},
        {"a commented line is no setting",
         {"Pictures", "old"},
         "#XDG_PICTURES_DIR=\"$HOME/old\"\n",
         {},
         {},
         "Pictures"},
        {"in the settings of XDG_CONFIG_HOME", {"Fotos", "conf"}, {}, {}, "conf", "Fotos"},
        {"named but missing: ~/Pictures",
         {"Pictures"},
         "XDG_PICTURES_DIR=\"$HOME/gone\"\n",
         {},
         {},
         "Pictures"},
        {"the home folder itself means none", {}, "XDG_PICTURES_DIR=\"$HOME/\"\n", {}, {}, ""},
        {"no settings: ~/Pictures", {"Pictures"}, {}, {}, {}, "Pictures"},
        {"from the environment", {"Pictures", "env"}, {}, "$HOME/env", {}, "env"},
        {"nothing at all: the data folder", {}, {}, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty home, so no folder or settings file of the case before
        // can be found.
        fs::remove_all(player);
        fs::create_directories(player / ".config");
        for (const char* folder : c.folders)
            fs::create_directories(player / folder);
        // The settings file lies straight under XDG_CONFIG_HOME when a case sets it, else under
        // ~/.config.
        const fs::path settings = c.configHome ? player / *c.configHome / "user-dirs.dirs"
                                               : player / ".config" / "user-dirs.dirs";
        std::string text = c.userDirs.value_or("");
        // "HOME/" stands for the home folder's full path.
        if (auto at = text.find("\"HOME/"); at != std::string::npos)
            text.replace(at + 1, 4, player.string());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before Folder() reads it.
        if (c.userDirs) std::ofstream(settings) << text;
        if (c.configHome) std::ofstream(settings) << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
        // Held in a local because the next line takes its c_str(); a temporary string would be
        // gone by then.
        const std::string configHome = c.configHome ? (player / *c.configHome).string() : "";
        ScopedEnv configFor("XDG_CONFIG_HOME", c.configHome ? configHome.c_str() : nullptr);
        // The value reaches the variable with $HOME still spelled out, so the case passes only if
        // Folder() expands it.
        ScopedEnv picturesFor("XDG_PICTURES_DIR", c.environment ? c.environment->c_str() : nullptr);
        // The data folder gets its own branch because joining an empty name to the home path would
        // give the home folder with a trailing slash.
        const fs::path expected = *c.expected ? player / c.expected : player / "data";
        EXPECT_EQ(ScreenShotManager::Folder(), expected);
    }
}

// Settings the desktop never wrote are read without waiting on them.
TEST_F(ScreenShots, ASettingsFileThatIsAFifoIsNotWaitedOn) {
    namespace fs = std::filesystem;
    fs::create_directories(player / ".config");
    // Opening a FIFO for plain reading blocks until a writer comes, and none does here, so a
    // lookup that waited would hang the test. With no Pictures folder either, the answer is the
    // data folder.
    ASSERT_EQ(::mkfifo((player / ".config" / "user-dirs.dirs").c_str(), 0644), 0);
    EXPECT_EQ(ScreenShotManager::Folder(), player / "data");
}

TEST_F(ScreenShots, TheCKeyAsksForACaptureAtTheEndOfItsFrame) {
    Make();
    rt.RunFrame(1.f / 60);
    // The first frame names the data folder.
    ASSERT_FALSE(log.DebugLines().empty());
    EXPECT_EQ(log.DebugLines().front(), (player / "data").string());
    EXPECT_TRUE(engine::ScreenCapture::Requested().empty());

    // Starts as true so that the check below also fails if the draw step never runs.
    bool pendingDuringDraw = true;
    engine::FrameHook draw =
        rt.SetDrawStep([&] { pendingDuringDraw = engine::ScreenCapture::Pending(); });
    // The key is queued before the frame runs, so this frame is the one that sees it go down.
    engine::Input::QueueKeyDown(engine::Key::C);
    rt.RunFrame(1.f / 60);
    // Asked for after the frame was drawn, once.
    EXPECT_FALSE(pendingDuringDraw);
    // An ASSERT, since the next line reads the first request and must not run on an empty list.
    ASSERT_EQ(engine::ScreenCapture::Requested().size(), 1u);
    const engine::CaptureRequest request = engine::ScreenCapture::Requested()[0];
    // A new file in the folder, never one that was there.
    EXPECT_EQ(request.path, player / "data");
    // The stem carries no .png, unlike FileName(). Five or six digits are allowed because the hour
    // is not padded and the test runs at whatever time it is.
    EXPECT_TRUE(std::regex_match(request.stem, std::regex(R"(Screenshot_\d{8}_\d{5,6})")))
        << request.stem;
    EXPECT_EQ(log.DebugLines().back(), "Screen Shot Captured");

    // A further frame without a new key press must add no second request.
    rt.RunFrame(1.f / 60);
    EXPECT_EQ(engine::ScreenCapture::Requested().size(), 1u);
}

} // namespace
