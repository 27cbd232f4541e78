/*
 * Checks Device, the static front for platform services: the data folder, plain values such as the
 * platform and frame rate, and the opening of links. The values are set, read back and reset,
 * while the folder tests change the environment or the path and look at the disk. Links go first
 * to an opener supplied by the test, whose answer may come later through FinishUrlOpening, and
 * then to a real child process started as xdg-open from a PATH the test controls. The fixture
 * resets Device around each test because its state is shared by the whole process.
 */
#include "engine/device/device.h"

#include "engine/core/log.h"
#include "tests/engine/scoped_env.h"
#include "tests/engine/storage_test_folder.h"

#include <chrono>
#include <dirent.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

using engine::Device;
using engine::DevicePlatform;
using engine::LogCapture;
using engine::UrlOpening;
using storage_test::ReadAll;
using storage_test::TempFolder;
using storage_test::WriteAll;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

using storage_test::ScopedEnv;

// Waits for something another process does; generous, and only as long as
// it takes.
bool Eventually(const std::function<bool()>& condition) {
    // At most 3000 sleeps of 10 ms, about 30 seconds, and it returns as soon as the condition
    // holds.
    for (int i = 0; i < 3000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, since the loop ends with a sleep and not with a check.
    return condition();
}

// Our children that have exited but were never waited for.
int ZombieChildren() {
    int zombies = 0;
    DIR* proc = ::opendir("/proc");
    // If /proc cannot be opened the loop body never runs and the count stays 0.
    while (dirent* entry = proc ? ::readdir(proc) : nullptr) {
        std::string stat = ReadAll(fs::path("/proc") / entry->d_name / "stat");
        // The command name sits in parentheses and may itself hold spaces or a ')', so the fields
        // are read after the last one: "42 (a) b) Z 7" leaves " Z 7", state Z and parent 7.
        // Entries that are no process yield no ')' and are skipped.
        auto end = stat.rfind(')');
        if (end == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(stat.c_str() + end + 1, " %c %d", &state, &parent) == 2 &&
            parent == ::getpid() && state == 'Z')
            ++zombies;
    }
    if (proc) ::closedir(proc);
    return zombies;
}

class DeviceTest : public testing::Test {
protected:
    void SetUp() override { Device::Reset(); }
    void TearDown() override { Device::Reset(); }

    TempFolder folder;
    LogCapture log;
};

TEST_F(DeviceTest, TheDataFolderIsCreatedWhereverItIs) {
    const fs::path xdg = folder / "xdg";
    const fs::path home = folder / "home";
    struct Case {
        const char* what;
        const char* xdgValue;
        fs::path expected;
    };
    // Only an absolute XDG_DATA_HOME is used; when it is unset, empty or relative, the folder
    // falls back to .local/share under HOME. The raw pointer in the first case stays valid because
    // xdg outlives the list.
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME", xdg.c_str(), xdg / "obverse"},
        {"no XDG_DATA_HOME", nullptr, home / ".local" / "share" / "obverse"},
        {"an empty XDG_DATA_HOME", "", home / ".local" / "share" / "obverse"},
        {"a relative XDG_DATA_HOME", "relative/data", home / ".local" / "share" / "obverse"},
    };
    ScopedEnv homeVar("HOME", home.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Device::Reset();
        ScopedEnv xdgVar("XDG_DATA_HOME", c.xdgValue);
        EXPECT_EQ(Device::DataFolder(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        // Three of the cases expect the same folder, so without this the one made by an earlier
        // case would satisfy the next case's is_directory check.
        fs::remove_all(c.expected);
    }

    // A folder set by hand is used exactly as given, with no name added, and both missing levels
    // are created.
    Device::SetDataFolder(folder / "given" / "data");
    EXPECT_EQ(Device::DataFolder(), folder / "given" / "data");
    EXPECT_TRUE(fs::is_directory(folder / "given" / "data"));
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
}

TEST_F(DeviceTest, AFolderThatCannotBeCreatedIsReportedOnce) {
    // A regular file as the parent makes creation fail for any user, even root, whom permission
    // bits would not stop.
    WriteAll(folder / "file", "x");
    Device::SetDataFolder(folder / "file" / "data");
    EXPECT_EQ(Device::DataFolder(), folder / "file" / "data");
    // The second call must not log again, though the path is still handed back after the failure.
    Device::DataFolder();
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_TRUE(log.ErrorLines()[0].starts_with("Device: cannot create the data folder " +
                                                (folder / "file" / "data").string() + " ("))
        << log.ErrorLines()[0];
}

TEST_F(DeviceTest, ServicesStartPlainAndResetClearsThem) {
    EXPECT_EQ(Device::Platform(), DevicePlatform::Linux);
    EXPECT_EQ(engine::ToString(Device::Platform()), "Linux");
    EXPECT_EQ(Device::ApplicationIdentifier(), "com.obverse.game");
    EXPECT_EQ(Device::VibrationCount(), 0);
    EXPECT_FALSE(Device::QuitRequested());
    EXPECT_EQ(Device::TargetFrameRate(), -1);

    // Each value moves away from its default, so a Reset that forgot one would be seen below.
    Device::SetPlatform(DevicePlatform::Android);
    Device::SetApplicationIdentifier("a.b.c");
    Device::Vibrate();
    Device::Vibrate();
    Device::Quit();
    Device::SetTargetFrameRate(60);
    Device::OpenUrl("market://details?id=a.b.c");
    EXPECT_EQ(engine::ToString(Device::Platform()), "Android");
    EXPECT_EQ(Device::ApplicationIdentifier(), "a.b.c");
    EXPECT_EQ(Device::VibrationCount(), 2);
    EXPECT_TRUE(Device::QuitRequested());
    EXPECT_EQ(Device::TargetFrameRate(), 60);
    EXPECT_THAT(Device::OpenedUrls(), ElementsAre("market://details?id=a.b.c"));

    Device::Reset();
    EXPECT_EQ(Device::Platform(), DevicePlatform::Linux);
    EXPECT_EQ(Device::ApplicationIdentifier(), "com.obverse.game");
    EXPECT_EQ(Device::VibrationCount(), 0);
    EXPECT_FALSE(Device::QuitRequested());
    EXPECT_EQ(Device::TargetFrameRate(), -1);
    EXPECT_THAT(Device::OpenedUrls(), IsEmpty());
}

TEST_F(DeviceTest, AnOpenerReplacesTheLaunch) {
    std::vector<std::string> asked;
    Device::SetUrlOpener([&](const std::string& url) {
        asked.push_back(url);
        return UrlOpening::Opened;
    });
    Device::OpenUrl("https://example.test/a");
    Device::OpenUrl("https://example.test/b");
    EXPECT_THAT(asked, ElementsAre("https://example.test/a", "https://example.test/b"));
    // A link is recorded even when the opener deals with it.
    EXPECT_EQ(Device::OpenedUrls(), asked);
}

// The caller hears whether its link opened: at once, or, for links that
// wait for a touch, oldest first as the platform learns how each went.
TEST_F(DeviceTest, TheOutcomeOfALinkReachesItsCaller) {
    // The opener captures this by reference, so each assignment below decides the outcome of the
    // links opened after it.
    UrlOpening next = UrlOpening::Opened;
    Device::SetUrlOpener([&](const std::string&) { return next; });
    std::vector<std::string> heard;
    // The name is copied into the returned callback, which outlives this call and, for waiting
    // links, runs much later.
    const auto listen = [&heard](std::string name) {
        return
            [&heard, name](bool opened) { heard.push_back(name + (opened ? " opened" : " not")); };
    };
    Device::OpenUrl("https://example.test/now", listen("now"));
    next = UrlOpening::Failed;
    Device::OpenUrl("https://example.test/refused", listen("refused"));
    next = UrlOpening::Waiting;
    Device::OpenUrl("https://example.test/first", listen("first"));
    Device::OpenUrl("https://example.test/second", listen("second"));
    // The two waiting links have told their callers nothing yet.
    EXPECT_THAT(heard, ElementsAre("now opened", "refused not"));
    // Outcomes are matched in the order the links were opened: false goes to "first", true to
    // "second", and the third call finds no one left to tell.
    Device::FinishUrlOpening(false);
    Device::FinishUrlOpening(true);
    Device::FinishUrlOpening(true); // nothing waits any more
    EXPECT_THAT(heard, ElementsAre("now opened", "refused not", "first not", "second opened"));
}

// The URL reaches xdg-open as one argument, untouched by any shell, and the
// process is waited for once it ends.
TEST_F(DeviceTest, OnTheDesktopXdgOpenGetsTheUrlAndIsReaped) {
    const fs::path bin = folder / "bin";
    const fs::path out = folder / "out";
    fs::create_directory(bin);
    WriteAll(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() +
                                   ".part' && mv '" + out.string() + ".part' '" + out.string() +
                                   "'\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // The test's folder comes first so that its script is found before an installed xdg-open; the
    // system folders stay because the script needs mv.
    ScopedEnv path("PATH", (bin.string() + ":/usr/bin:/bin").c_str());
    // With no opener set, OpenUrl goes on to launch xdg-open.
    Device::SetUrlOpener(nullptr);

    // Holds a space, an ampersand, a command substitution, a semicolon, quotes and backticks. A
    // shell on the way would split the URL or run the touch; the count of 1, the exact text and
    // the missing "pwned" file show that none did.
    const std::string url = "https://example.test/a b?c=1&d=$(touch " +
                            (folder / "pwned").string() + ");e='f' `g` \"h\"";
    Device::OpenUrl(url);
    ASSERT_TRUE(Eventually([&] { return fs::exists(out); }));
    EXPECT_EQ(ReadAll(out), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    // The script ends a little after `out` appears, and waiting for it comes later still, hence
    // the polling.
    EXPECT_TRUE(Eventually([] { return ZombieChildren() == 0; }));
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
}

TEST_F(DeviceTest, WithoutXdgOpenTheFailureIsLogged) {
    fs::create_directory(folder / "empty");
    // PATH holds nothing but an empty folder, so the search for xdg-open must fail even where one
    // is installed.
    ScopedEnv path("PATH", (folder / "empty").c_str());
    Device::SetUrlOpener(nullptr);
    Device::OpenUrl("https://example.test/");
    // Read straight after OpenUrl without polling: a failed launch has to be known and logged
    // before the call returns.
    EXPECT_THAT(log.ErrorLines(),
                ElementsAre("Device: cannot open https://example.test/ (xdg-open: No such file or "
                            "directory)"));
    // The failed link is still on record.
    EXPECT_THAT(Device::OpenedUrls(), ElementsAre("https://example.test/"));
}

} // namespace
