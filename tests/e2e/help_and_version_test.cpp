// Both programs answer --help and --version as a packager or a player at a
// terminal expects: the text on stdout, nothing on stderr, exit status 0;
// and an option neither knows is still refused with status 2.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <fmt/format.h>

#include "tests/e2e/shell_run.h"
#include "tests/engine/storage_test_folder.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

struct HelpAndVersion : ::testing::Test {
    storage_test::TempFolder home;

    Outcome Run(const std::string& program, const std::string& options) {
        const auto errFile = home / "stderr.txt";
        const std::string command = fmt::format("cd '{}' && '{}' {} 2>'{}'", home.path().string(),
                                                program, options, errFile.string());
        const e2e::ShellOutcome shell = e2e::RunShell(command);
        Outcome run{shell.status, shell.output, {}};
        std::ifstream err(errFile);
        run.err.assign(std::istreambuf_iterator<char>(err), {});
        return run;
    }
};

TEST_F(HelpAndVersion, EachProgramAnswersOnStdoutAndExitsZero) {
    struct Case {
        const char* program;
        const char* options;
        std::string says;
    };
    const Case cases[] = {
        {OBVERSE_PROGRAM, "--help", "usage: obverse "},
        {OBVERSE_PROGRAM, "-h", "usage: obverse "},
        // Asking to read wins over whatever follows, a bad option included.
        {OBVERSE_PROGRAM, "--help --size 0x0", "usage: obverse "},
        {OBVERSE_PROGRAM, "--version", fmt::format("obverse {}", OBVERSE_VERSION)},
        {OBVERSE_LEVELS_PROGRAM, "--help", "usage: obverse-levels "},
        {OBVERSE_LEVELS_PROGRAM, "--version", fmt::format("obverse-levels {}", OBVERSE_VERSION)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.program, c.options));
        const Outcome run = Run(c.program, c.options);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.substr(0, c.says.size()), c.says) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// A bug report quotes --version: from a git checkout it names the commit the
// program was built from, so two builds of one version can be told apart.
TEST_F(HelpAndVersion, TheVersionNamesTheCommitOfAGitCheckout) {
    const e2e::ShellOutcome head = e2e::RunShell(
        fmt::format("git -C '{}' rev-parse --short=12 HEAD 2>/dev/null", OBVERSE_SOURCE_DIR));
    if (head.status != 0 || head.output.size() < 12) GTEST_SKIP() << "not a git checkout";
    const std::string commit = head.output.substr(0, 12);
    for (const auto& [program, name] : {std::pair{OBVERSE_PROGRAM, "obverse"},
                                        std::pair{OBVERSE_LEVELS_PROGRAM, "obverse-levels"}}) {
        const Outcome run = Run(program, "--version");
        EXPECT_EQ(run.out.rfind(fmt::format("{} {} (git {}", name, OBVERSE_VERSION, commit), 0), 0u)
            << run.out;
        EXPECT_EQ(run.out.back(), '\n');
    }
}

TEST_F(HelpAndVersion, TheGamesHelpNamesEveryOptionOfTheReadmeTable) {
    const Outcome help = Run(OBVERSE_PROGRAM, "--help");
    ASSERT_EQ(help.status, 0);
    std::ifstream readme(std::string(OBVERSE_SOURCE_DIR) + "/README.md");
    int options = 0;
    for (std::string row; std::getline(readme, row);) {
        // A row of the table of options reads "| `--name VALUE` | meaning |".
        if (row.rfind("| `--", 0) != 0) continue;
        const std::string option = row.substr(3, row.find('`', 3) - 3);
        ++options;
        EXPECT_NE(help.out.find("  " + option + " "), std::string::npos)
            << option << " is missing from --help:\n"
            << help.out;
    }
    EXPECT_GT(options, 0) << "README.md has no table of options";
}

TEST_F(HelpAndVersion, AnUnknownOptionIsStillRefused) {
    const Outcome game = Run(OBVERSE_PROGRAM, "--helpme");
    EXPECT_EQ(game.status, 2);
    EXPECT_EQ(game.out, "");
    EXPECT_NE(game.err.find("obverse: unknown option --helpme"), std::string::npos) << game.err;

    const Outcome tool = Run(OBVERSE_LEVELS_PROGRAM, "--versions");
    EXPECT_EQ(tool.status, 2);
    EXPECT_EQ(tool.out, "");
    EXPECT_NE(tool.err.find("obverse-levels: unknown option --versions"), std::string::npos)
        << tool.err;
}

} // namespace
