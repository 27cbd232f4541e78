// A level book the designer cannot write (a distribution's /usr/share/obverse)
// does not stop the editor: its save lands in the player's data folder, the
// shipped book stays as it was, and the next start reads the saved copy.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "tests/e2e/shell_run.h"
#include "tests/engine/storage_test_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWorkspace = "EditorCanvas/Workspace";

struct ReadOnlyBook : ::testing::Test {
    storage_test::TempFolder home;
    fs::path shipped = home / "shipped";
    fs::path data = home / "data";

    void SetUp() override {
        fs::create_directories(shipped);
        fs::create_directories(data);
        for (const char* name : {"Levels.json", "GameSettings.json"})
            fs::copy_file(fs::path(OBVERSE_SOURCE_DIR) / "assets" / name, shipped / name);
        // Root writes anywhere, so as root the game runs as nobody, for whom
        // the shipped folder is read-only as it is for a player.
        fs::permissions(home.path(), fs::perms::all);
        fs::permissions(data, fs::perms::all);
        fs::permissions(shipped, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    }

    static std::string TypeLevel(int n) {
        std::string s = fmt::format("frames 2\npress {}/Header/LevelInput\nframes 2\n", kWorkspace);
        for (int i = 0; i < 4; ++i)
            s += "key Backspace\nframes 1\n";
        return s + fmt::format("type {}\nframes 2\n", n);
    }

    static std::string Notice(const std::string& dump) {
        const nlohmann::json state = nlohmann::json::parse(dump);
        for (const auto& object : state["objects"])
            if (object.contains("workspace")) return object["workspace"]["notice"];
        return "";
    }

    // The program, as a player who may not write the shipped folder.
    e2e::ShellOutcome Play(const std::string& script, const std::string& options) {
        const fs::path file = home / "run.script";
        std::ofstream(file) << script;
        fs::permissions(file, fs::perms::all);
        const std::string as =
            ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        return e2e::RunShell(fmt::format("cd / && HOME='{}' {}'{}' --script '{}' --data '{}' "
                                         "--assets '{}' {} 2>'{}'",
                                         home.path().string(), as, OBVERSE_PROGRAM, file.string(),
                                         data.string(), shipped.string(), options,
                                         (home / "run.err").string()));
    }
};

TEST_F(ReadOnlyBook, TheEditorSavesIntoTheDataFolderAndTheGameReadsItThere) {
    const std::string shippedBefore = storage_test::ReadAll(shipped / "Levels.json");
    const std::string script =
        TypeLevel(241) +
        fmt::format("press {0}/Tabs/Design\nframes 2\n"
                    "tap-tile 0 0\nframes 2\ntap-tile 1 2\nframes 2\n"
                    // Two pieces on one side start solved: saved once asked.
                    "press {1}/Header/SaveButton\nframes 2\n"
                    "press {1}/ConfirmPanel/Card/ConfirmButton\nframes 2\nmark {2}\nframes 2\n"
                    "dump\n",
                    kWorkspace, kWorkspace, (home / "stored").string());
    const e2e::ShellOutcome editor = Play(script, "--editor");
    ASSERT_EQ(editor.status, 0) << storage_test::ReadAll(home / "run.err");

    // The notice says where the book went (HOME is the test's folder).
    EXPECT_TRUE(Notice(editor.output).starts_with("Saved level 241 in ~/data/Levels.json: "))
        << Notice(editor.output);
    EXPECT_EQ(storage_test::ReadAll(shipped / "Levels.json"), shippedBefore);
    ASSERT_TRUE(fs::is_regular_file(data / "Levels.json"));

    // The next start reads the saved copy: level 241 loads.
    const e2e::ShellOutcome again = Play(
        TypeLevel(241) + fmt::format("press {}/Header/LoadButton\nframes 2\ndump\n", kWorkspace),
        "--editor");
    ASSERT_EQ(again.status, 0) << storage_test::ReadAll(home / "run.err");
    EXPECT_TRUE(Notice(again.output).starts_with("Loaded level 241")) << Notice(again.output);
}

} // namespace
