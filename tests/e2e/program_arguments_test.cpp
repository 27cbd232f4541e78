// The game's program refuses what it cannot do before it does anything: an
// option out of its range, and a script line whose values are bad however
// late in the script it comes, each with exit status 2 and a line saying
// why, and without a frame played (no dump line is printed).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "tests/e2e/shell_run.h"
#include "tests/engine/storage_test_folder.h"

namespace {

namespace fs = std::filesystem;

struct ProgramArguments : ::testing::Test {
    storage_test::TempFolder home;

    e2e::ShellOutcome Run(const std::string& options, const std::string& script) {
        std::ofstream(home / "script.txt") << script;
        return e2e::RunShell(fmt::format("cd '{}' && '{}' --script script.txt --data data {} 2>&1",
                                         home.path().string(), OBVERSE_PROGRAM, options));
    }
};

TEST_F(ProgramArguments, AnythingItCannotPlayIsRefusedBeforeTheFirstFrame) {
    struct Case {
        const char* options;
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"", "dump\nframes 3\ntap-tile 99999999999 0\n",
         "line 3: tap-tile: '99999999999' is not a whole number"},
        {"", "dump\nframes abc\n", "line 2: frames: 'abc' is not a whole number"},
        {"", "dump\nkey NOPE\n", "line 2: key: unknown key 'NOPE'"},
        {"", "dump\nwait 40000000\n",
         "line 2: wait: 4e+07 s at 0.0166667 s a frame is more than the 2147483647 frames one "
         "command may play"},
        {"", "dump\nwait 1e30\n", "line 2: wait: 1e+30 s at 0.0166667 s a frame is more than"},
        {"--dt 1e-9", "dump\n", "--dt takes seconds from 0.0001 to 1, not 1e-9"},
        {"--size 4294967297x5", "dump\n",
         "--size takes WxH with each side from 1 to 16384 pixels, for example 1080x1920, not "
         "4294967297x5"},
        {"--size 5x-5", "dump\n", "--size takes WxH"},
        {"--frames -5", "dump\n",
         "--frames takes a whole number of frames from 0 to 2147483647, not -5"},
        {"--seed -1", "dump\n", "--seed takes a whole number from 0 to 4294967295, not -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} / {}", c.options, c.script));
        const e2e::ShellOutcome run = Run(c.options, c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("\"frame\""), std::string::npos) << "a frame was dumped";
    }
}

} // namespace
