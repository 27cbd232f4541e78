// Screenshots: the file name, where it goes, and when the capture is asked for.
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/screen_capture.h"
#include "engine/input/input.h"
#include "engine/platform/services.h"
#include "services/screen_shot_manager.h"
#include "tests/engine/storage_test_folder.h"

namespace {

// Checks how a screenshot gets its name and folder, and at which point of the frame the capture is
// asked for. The name and path tests call the static functions with a fixed time built here, so
// they do not depend on the clock. The key test puts the component into a running frame loop,
// queues a key press and looks at the recorded capture requests and the log. The fixture gives
// each test its own data folder inside a temporary one.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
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
    // The hour alone goes without a leading zero: 9:07:03 gives five digits, 90703, and midnight
    // gives 00000. The year is filled up to four digits, 999 becoming 0999.
    const Case cases[] = {
        {At(2024, 3, 5, 9, 7, 3), "Screenshot_20240305_90703.png"},
        {At(2024, 12, 31, 23, 59, 59), "Screenshot_20241231_235959.png"},
        {At(2025, 1, 1, 0, 0, 0), "Screenshot_20250101_00000.png"},
        {At(999, 1, 9, 10, 5, 0), "Screenshot_09990109_100500.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenShotManager::FileName(c.time), c.name);
}

struct ScreenShots : ::testing::Test {
    // Declared first because the player path below is worked out from it; members are built in the
    // order of their declaration. It is also destroyed last, after the runtime.
    storage_test::TempFolder home;
    // The player's folder, whose data folder the game is given.
    const std::filesystem::path player = std::filesystem::canonical(home.path()) / "player";
    engine::Runtime rt;
    engine::LogCapture log;
    ScreenShots() {
        engine::Device::Reset();
        engine::StartServices(rt, engine::ServiceSetup().Data(player / "data"));
        engine::Input::Reset();
    }
    // Device and input state is shared by the whole process, so a data folder or key set here
    // would otherwise reach the next test.
    ~ScreenShots() override {
        engine::Device::Reset();
        engine::Input::Reset();
    }
    void Make() {
        engine::BuildScope scope;
        engine::SceneObject::Create("ScreenShotManager").AddComponent<ScreenShotManager>();
    }
};

TEST_F(ScreenShots, TheFileGoesToTheParentOfTheDataFolder) {
    EXPECT_EQ(ScreenShotManager::FilePath(At(2024, 3, 5, 9, 7, 3)),
              player / "Screenshot_20240305_90703.png");
}

// However the data folder was written, the file lands beside it: never
// inside it (a trailing separator), nor beside a link's own name.
TEST_F(ScreenShots, TheFileGoesBesideTheDataFolderHoweverItWasWritten) {
    namespace fs = std::filesystem;
    // The folder has to exist for the link and the ".." spellings to lead to it.
    fs::create_directories(player / "data");
    fs::create_directories(home / "links");
    // The link stands in a different parent, so a path taken from the link's own name would end up
    // in "links" and not match.
    fs::create_directory_symlink(player / "data", home / "links" / "data");
    const fs::path expected = player / "Screenshot_20240305_90703.png";

    struct Case {
        const char* what;
        std::string written;
    };
    // Needed for the relative spelling, which is worked out from the folder the tests run in.
    const fs::path cwd = fs::current_path();
    const Case cases[] = {
        {"as it is", (player / "data").string()},
        {"with a trailing slash", (player / "data").string() + "/"},
        {"with two trailing slashes", (player / "data").string() + "//"},
        {"ending in a dot", (player / "data" / ".").string()},
        {"through ..", (player / "data" / ".." / "data").string()},
        {"relative", fs::relative(player / "data", cwd).string() + "/"},
        {"through a link", (home / "links" / "data").string() + "/"},
    };
    for (const Case& c : cases) {
        // Taken as plain text, the parent of "player/data/" is "player/data" itself, so cutting
        // off the last part is not enough for these spellings.
        engine::Device::SetDataFolder(c.written);
        EXPECT_EQ(ScreenShotManager::FilePath(At(2024, 3, 5, 9, 7, 3)), expected)
            << c.what << ": " << c.written;
    }
    // "." is the folder the game was started in.
    engine::Device::SetDataFolder(".");
    // The path "." has an empty parent as text, so the expected value is taken from the resolved
    // current folder.
    EXPECT_EQ(ScreenShotManager::FilePath(At(2024, 3, 5, 9, 7, 3)),
              fs::canonical(cwd).parent_path() / "Screenshot_20240305_90703.png");
}

TEST_F(ScreenShots, TheCKeyAsksForACaptureAtTheEndOfItsFrame) {
    Make();
    rt.RunFrame(1.f / 60);
    // The first frame names the data folder.
    ASSERT_FALSE(log.DebugLines().empty());
    EXPECT_EQ(log.DebugLines().front(), (player / "data").string());
    EXPECT_TRUE(engine::ScreenCapture::Requested().empty());

    // Starts as true, so the test also fails if the draw step never runs.
    bool pendingDuringDraw = true;
    engine::FrameHook draw =
        rt.SetDrawStep([&] { pendingDuringDraw = engine::ScreenCapture::Pending(); });
    // Queued before the frame, so this frame is the one that sees the key go down.
    engine::Input::QueueKeyDown(engine::Key::C);
    rt.RunFrame(1.f / 60);
    // Asked for after the frame was drawn, once.
    EXPECT_FALSE(pendingDuringDraw);
    // An assertion, because the next line reads element 0.
    ASSERT_EQ(engine::ScreenCapture::Requested().size(), 1u);
    const std::filesystem::path path = engine::ScreenCapture::Requested()[0];
    // The file name comes from the current time, so only its folder and pattern can be checked:
    // five digits of time before ten o'clock, six from then on.
    EXPECT_EQ(path.parent_path(), player);
    EXPECT_TRUE(
        std::regex_match(path.filename().string(), std::regex(R"(Screenshot_\d{8}_\d{5,6}\.png)")))
        << path;
    EXPECT_EQ(log.DebugLines().back(), "Screen Shot Captured");

    // A further frame without a new press must not ask for a second capture.
    rt.RunFrame(1.f / 60);
    EXPECT_EQ(engine::ScreenCapture::Requested().size(), 1u);
}

} // namespace
