// The game installed as a packager installs it: `cmake --install` into a
// prefix puts every file where a desktop and Debian look for it, the
// installed game finds its data from its own prefix and plays from any
// working folder, a program copied away from its data says so and stops, and
// the launcher entry and the metainfo pass the desktop's own validators.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "tests/e2e/shell_run.h"
#include "tests/engine/storage_test_folder.h"

namespace {

namespace fs = std::filesystem;

class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = new storage_test::TempFolder;
        const e2e::ShellOutcome install =
            e2e::RunShell(fmt::format("cmake --install '{}' --prefix '{}' 2>&1", OBVERSE_BINARY_DIR,
                                      prefix_->path().string()));
        installOutput_ = install.output;
        installed_ = install.status == 0;
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installed_) << installOutput_; }

    static fs::path Prefix() { return prefix_->path(); }

    storage_test::TempFolder scratch;

private:
    static inline storage_test::TempFolder* prefix_ = nullptr;
    static inline std::string installOutput_;
    static inline bool installed_ = false;
};

TEST_F(Installed, EveryFileLandsWhereTheDesktopLooks) {
    const char* files[] = {
        "bin/obverse",
        "bin/obverse-levels",
        "share/obverse/Levels.json",
        "share/obverse/GameSettings.json",
        "share/applications/org.obverse.obverse.desktop",
        "share/metainfo/org.obverse.obverse.metainfo.xml",
        "share/icons/hicolor/16x16/apps/org.obverse.obverse.png",
        "share/icons/hicolor/48x48/apps/org.obverse.obverse.png",
        "share/icons/hicolor/512x512/apps/org.obverse.obverse.png",
        "share/man/man6/obverse.6.gz",
        "share/man/man6/obverse-levels.6.gz",
        "share/doc/obverse/LICENSE",
        "share/doc/obverse/THIRD-PARTY.md",
        "share/doc/obverse/copyright",
    };
    for (const char* file : files)
        EXPECT_TRUE(fs::is_regular_file(Prefix() / file)) << file << " is not installed";
}

TEST_F(Installed, TheInstalledGamePlaysTheShippedBookFromAnyFolder) {
    // Started from the root folder, far from the source and build trees.
    const e2e::ShellOutcome run =
        e2e::RunShell(fmt::format("cd / && '{}' --headless --frames 30 --data '{}' 2>/dev/null",
                                  (Prefix() / "bin/obverse").string(), scratch.path().string()));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find(R"("title":"Level 1")"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(R"("source":"book")"), std::string::npos);
}

TEST_F(Installed, AProgramCopiedAwayFromItsDataSaysWhereItLookedAndStops) {
    const fs::path copy = scratch / "bin" / "obverse";
    fs::create_directories(copy.parent_path());
    fs::copy_file(Prefix() / "bin/obverse", copy);
    const e2e::ShellOutcome run =
        e2e::RunShell(fmt::format("cd / && '{}' --headless --frames 3 --data '{}' 2>&1",
                                  copy.string(), (scratch / "data").string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find((scratch / "share/obverse").string()), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("--assets DIR"), std::string::npos) << run.output;
}

// The validators come from Debian's desktop-file-utils and appstream, which
// the project's set-up installs; a machine without them says so and skips.
TEST_F(Installed, TheLauncherEntryAndTheMetainfoPassTheirValidators) {
    struct Check {
        const char* tool;
        std::string command;
    };
    const Check checks[] = {
        {"desktop-file-validate",
         fmt::format("desktop-file-validate '{}'",
                     (Prefix() / "share/applications/org.obverse.obverse.desktop").string())},
        {"appstreamcli",
         fmt::format("appstreamcli validate --pedantic --no-net '{}'",
                     (Prefix() / "share/metainfo/org.obverse.obverse.metainfo.xml").string())},
    };
    int ran = 0;
    for (const Check& check : checks) {
        if (e2e::RunShell(fmt::format("command -v {} >/dev/null", check.tool)).status != 0) {
            std::printf("skipped: %s is not installed (scripts/install-deps.sh installs it)\n",
                        check.tool);
            continue;
        }
        ++ran;
        const e2e::ShellOutcome run = e2e::RunShell(check.command + " 2>&1");
        EXPECT_EQ(run.status, 0) << check.tool << ":\n" << run.output;
        // desktop-file-validate prints nothing at all for a clean entry, and
        // appstreamcli's pedantic pass names every hint it has.
        EXPECT_EQ(run.output.find("W:"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("P:"), std::string::npos) << run.output;
    }
    if (ran == 0) GTEST_SKIP() << "neither validator is installed";
}

} // namespace
