// The game's own program on a data folder whose disk has no room left: it
// starts, plays and goes on to the next level, says once per kind of write
// why it cannot keep anything, and the analytics log keeps only whole lines
// (the event that found the last few bytes of a page is cut back, not left
// half written for the next one to be glued onto).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/program_run.h"
#include "tests/engine/storage_test_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(FullDisk, TheGamePlaysOnAndTheAnalyticsLogKeepsOnlyWholeLines) {
    storage_test::TempFolder home;
    fs::create_directories(home / "data");
    fs::create_directories(home / "assets");
    for (const auto& entry : fs::directory_iterator(fs::path(OBVERSE_SOURCE_DIR) / "assets"))
        fs::copy(entry.path(), home / "assets" / entry.path().filename());
    const fs::path data = home / "data";

    // The disk belongs to a child of the test, which runs the game on it and
    // copies out what the log holds afterwards.
    const pid_t child = ::fork();
    if (child == 0) {
        if (!storage_test::MountSmallDisk(data)) ::_exit(77);
        storage_test::WriteAll(data / "prefs.json",
                               R"({"version": 1, "ints": {"TutorialShowed": 1, "Rated": 1}})");
        // A log that ends a few bytes before the end of its first page.
        const std::string line = R"({"event":"level_start","params":{"level_index":1}})"
                                 "\n";
        std::string log;
        while (log.size() + line.size() < 4096 - 20)
            log += line;
        storage_test::WriteAll(data / "analytics.jsonl", log);
        storage_test::FillDisk(data);
        e2e::ProgramRun game(home.path(), "game",
                             "wait 2\ntap-tile 0 0\nframes 2\nwait 2\n"
                             "press UI/LevelCompletePanel/Card/Next\nwait 2\ndump\n");
        const int status = game.Finish();
        fs::copy_file(data / "analytics.jsonl", home / "analytics-after.jsonl");
        storage_test::WriteAll(home / "analytics-before.jsonl", log);
        ::_exit(status);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this machine cannot mount a small disk";
    const std::string errors = storage_test::ReadAll(home / "game.err");
    ASSERT_EQ(WEXITSTATUS(status), 0) << errors;

    std::istringstream output(storage_test::ReadAll(home / "game.out"));
    std::string dumped;
    std::getline(output, dumped);
    const auto dump = nlohmann::json::parse(dumped);
    EXPECT_EQ(dump["prefs"].value("Lock_2", 1), 0) << "level 2 is open in memory";
    EXPECT_NE(errors.find("Analytics: cannot write"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Preferences: cannot save"), std::string::npos) << errors;
    EXPECT_EQ(storage_test::ReadAll(home / "analytics-after.jsonl"),
              storage_test::ReadAll(home / "analytics-before.jsonl"))
        << "no part of an event is kept";
}

} // namespace
