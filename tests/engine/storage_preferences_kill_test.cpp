// A save killed at any moment leaves the file as it was before that save or
// as the save meant it, never torn: a child process saves in a loop and is
// killed with SIGKILL at seeded random moments, and each time the next run
// must load the last save it confirmed or the one it was making.
#include "engine/storage/preferences.h"

#include "engine/core/log.h"
#include "tests/engine/kill_harness.h"
#include "tests/engine/storage_test_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace {

using engine::Preferences;
using storage_test::Names;
using storage_test::TempFolder;
using testing::IsEmpty;

// Big enough that a save takes several disk blocks, and different for every
// counter, so a file mixing two saves cannot pass for either.
std::string TextFor(int counter) {
    std::string text;
    while (text.size() < 20000)
        text += std::to_string(counter) + ",";
    return text;
}

[[noreturn]] void SaveForever(const std::filesystem::path& folder, int confirmations) {
    Preferences::ResetForTests();
    Preferences::Open(folder);
    int counter = Preferences::GetInt("counter");
    for (;;) {
        ++counter;
        Preferences::SetInt("counter", counter);
        Preferences::SetString("text", TextFor(counter));
        Preferences::SetInt("copy", counter);
        Preferences::FlushIfDirty();
        if (::write(confirmations, &counter, sizeof counter) != sizeof counter) ::_exit(3);
    }
}

TEST(PreferencesKill, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewState) {
    TempFolder folder;
    std::mt19937 random(20240517);
    int confirmed = 0;

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_NO_FATAL_FAILURE(
            kill_harness::KillMidSave(random, 20, 2000, confirmed, [&](int confirmations) {
                SaveForever(folder.path(), confirmations);
            }));

        engine::LogCapture log;
        Preferences::ResetForTests();
        Preferences::Open(folder.path());
        const int loaded = Preferences::GetInt("counter", -1);
        EXPECT_THAT(log.ErrorLines(), IsEmpty());
        EXPECT_TRUE(loaded == confirmed || loaded == confirmed + 1)
            << "loaded " << loaded << " after confirmed " << confirmed;
        EXPECT_EQ(Preferences::GetInt("copy", -1), loaded);
        EXPECT_TRUE(Preferences::GetString("text") == TextFor(loaded));
        EXPECT_EQ(Names(folder.path()), std::set<std::string>{"prefs.json"})
            << "no damaged copy, and no temporary file once opened";
        Preferences::ResetForTests();
        confirmed = loaded;
    }
}

} // namespace
