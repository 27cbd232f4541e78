/*
 * Checks the event log kept by Analytics. Events passed to CustomEvent stay in a bounded list in
 * memory and, once Open has named a folder, are also appended to analytics.jsonl there, one JSON
 * object a line. The tests call FinishWrites before they look at the file or at the captured error
 * lines, because the writing is only sure to be over then. Several tests put a bad folder, a size
 * limit, a leftover fragment or a special file in the way and check what is reported and what
 * stays on disk.
 */
#include "engine/device/analytics.h"

#include "engine/core/log.h"
#include "tests/engine/storage_test_folder.h"

#include <csignal>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

using engine::Analytics;
using engine::AnalyticsEvent;
using engine::LogCapture;
using storage_test::ReadAll;
using storage_test::TempFolder;
using storage_test::UnwritableFolder;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

// Only text closed by a newline counts as a line: "a\nb" gives just "a". A torn tail therefore
// never shows up in the result, and tests that care about one compare the raw text from ReadAll
// instead.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::string text = ReadAll(file);
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

class AnalyticsTest : public testing::Test {
protected:
    // Analytics is static, so events and the open folder would otherwise carry over into the next
    // test.
    void SetUp() override { Analytics::Reset(); }
    // Runs before the fixture's members are destroyed, so the folder still exists while Analytics
    // is reset.
    void TearDown() override { Analytics::Reset(); }

    TempFolder folder;
    LogCapture log;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLine) {
    Analytics::Open(folder.path());
    Analytics::CustomEvent("level_start", {{"level_index", 3}});
    Analytics::CustomEvent("level_complete", {{"level_index", 3}, {"via", "hint \"x\""}});
    Analytics::CustomEvent("opened");
    Analytics::FinishWrites();

    auto lines = Lines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // regex_match must cover the whole line, so this fixes the key order, the absence of spaces,
    // and a UTC time with exactly three decimals.
    const std::regex line(
        R"re(\{"event":"level_start","params":\{"level_index":3\},"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z"\})re");
    EXPECT_TRUE(std::regex_match(lines[0], line)) << lines[0];
    // Parsed rather than compared as text: the quotes inside the value have to survive escaping
    // and come back unchanged.
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["params"], (nlohmann::json{{"level_index", 3}, {"via", "hint \"x\""}}));
    // An event without parameters still writes an empty object; a missing key would read as null
    // here and fail.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"], nlohmann::json::object());

    EXPECT_THAT(
        Analytics::Events(),
        ElementsAre(AnalyticsEvent{"level_start", {{"level_index", 3}}},
                    AnalyticsEvent{"level_complete", {{"level_index", 3}, {"via", "hint \"x\""}}},
                    AnalyticsEvent{"opened", {}}));
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
}

TEST_F(AnalyticsTest, BeforeOpenEventsStayInMemory) {
    Analytics::CustomEvent("level_start", {{"level_index", 1}});
    EXPECT_EQ(Analytics::Events().size(), 1u);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(AnalyticsTest, MemoryKeepsTheLatestEvents) {
    for (int i = 0; i < 1000; ++i)
        Analytics::CustomEvent("e", {{"i", i}});
    ASSERT_EQ(Analytics::Events().size(), Analytics::kKeptEvents);
    // The values run from 0 to 999, so with N events kept the oldest is 1000 - N; a limit of 100,
    // say, would leave 900 to 999. The cast makes the expected value an int, like the logged one.
    EXPECT_EQ(Analytics::Events().front().parameters.at("i"),
              engine::AnalyticsValue(1000 - int(Analytics::kKeptEvents)));
    EXPECT_EQ(Analytics::Events().back().parameters.at("i"), engine::AnalyticsValue(999));
}

TEST_F(AnalyticsTest, AFailingWriteIsReportedOncePerRunOfFailures) {
    UnwritableFolder data(folder.path());
    Analytics::Open(data.path());
    Analytics::CustomEvent("level_start", {{"level_index", 1}});
    // Fails in the same run of failures as the event before, so it must not add a second error
    // line.
    Analytics::CustomEvent("level_complete", {{"level_index", 1}});
    Analytics::FinishWrites();
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_EQ(log.ErrorLines()[0], "Analytics: cannot write to " +
                                       (data.path() / "analytics.jsonl").string() +
                                       " (Not a directory); events are dropped until it works "
                                       "again");
    // Being dropped from the file does not take an event out of memory.
    EXPECT_EQ(Analytics::Events().size(), 2u);

    data.Fix();
    Analytics::CustomEvent("level_start", {{"level_index", 2}});
    Analytics::FinishWrites();
    // Just the new event is there: the two that failed earlier are not written late.
    EXPECT_EQ(Lines(data.path() / "analytics.jsonl").size(), 1u);
    // The successful write in between ended the first run of failures, so this one is reported
    // afresh and the total becomes two.
    data.Break();
    Analytics::CustomEvent("level_start", {{"level_index", 3}});
    Analytics::FinishWrites();
    EXPECT_EQ(log.ErrorLines().size(), 2u);
}

// A disk that fills up in the middle of a line (here: a file size limit a few
// bytes past the end) leaves no half line behind for the next event to be
// glued onto; the next event that fits is a whole line of its own.
TEST_F(AnalyticsTest, AShortWriteLeavesNoTornLine) {
    const fs::path file = folder / "analytics.jsonl";
    Analytics::Open(folder.path());
    Analytics::CustomEvent("level_start", {{"level_index", 1}});
    Analytics::FinishWrites();
    const std::string before = ReadAll(file);

    // The size limit is set in a child process because it holds for the whole process and would
    // also hit the parent's later writes.
    pid_t child = ::fork();
    if (child == 0) {
        // By default this signal kills a process that writes past its limit. Ignored, it lets the
        // write come back short or with an error, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // Ten more bytes fit, far fewer than the next line needs, so the write stops inside that
        // line.
        rlimit limit{before.size() + 10, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Analytics::CustomEvent("level_complete", {{"level_index", 1}});
        Analytics::FinishWrites();
        ::_exit(ReadAll(file) == before ? 0 : 1);
    }
    // The child reports through its exit status, leaving by _exit so that it runs none of the
    // parent's test framework or static destructors. The starting value -1 does not read as a
    // normal exit, so a failed waitpid fails the test.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the partial line was kept";

    Analytics::CustomEvent("level_start", {{"level_index", 2}});
    Analytics::FinishWrites();
    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

// A fragment left by a crash in the middle of an append (or written by
// anyone else) is kept as it stands: the next line starts on a line of its
// own after it.
TEST_F(AnalyticsTest, AFragmentLeftByACrashIsKeptAndNotContinued) {
    const fs::path file = folder / "analytics.jsonl";
    // One whole line, then a fragment with no newline at its end.
    const std::string before = "{\"event\":\"a\"}\n{\"event\":\"level_st";
    storage_test::WriteAll(file, before);
    Analytics::Open(folder.path());
    Analytics::CustomEvent("level_start", {{"level_index", 2}});
    Analytics::CustomEvent("level_start", {{"level_index", 3}});
    Analytics::FinishWrites();
    EXPECT_TRUE(ReadAll(file).starts_with(before + "\n")) << "the fragment is not this run's";
    auto lines = Lines(file);
    // The whole old line, the fragment now closed by a newline, and the two new events. The
    // closing newline is added once: a second one would show up as an empty fifth line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["params"]["level_index"], 2);
    EXPECT_EQ(nlohmann::json::parse(lines[3])["params"]["level_index"], 3);
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
}

// The log is never written through a symbolic link, nor into a FIFO or a
// device: events are dropped with one error line and the file pointed to is
// untouched.
TEST_F(AnalyticsTest, OnlyARegularFileIsWritten) {
    const fs::path file = folder / "analytics.jsonl";
    struct Case {
        const char* what;
        std::function<void()> make;
        // The text expected between the parentheses of the error line.
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a link", [&] { fs::create_symlink(folder / "elsewhere", file); },
         "it is a symbolic link, which the log never follows"},
        {"a FIFO", [&] { ::mkfifo(file.c_str(), 0600); }, "it is not a regular file"},
        // Another name of a file outside the folder would lose its tail or
        // gain the game's lines.
        {"a second name of another file", [&] { fs::create_hard_link(folder / "elsewhere", file); },
         "it has 2 links, and the log never writes a file that has another name"},
    };
    // Must exist before the loop, since a hard link can only be made to an existing file; its
    // content then shows whether anything was written through either link.
    storage_test::WriteAll(folder / "elsewhere", "precious\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh start, or the error of the case before would still count as the
        // same run of failures and this one would stay silent.
        Analytics::Reset();
        log.Clear();
        // Removes the name itself, not what a link points to, so "elsewhere" survives for the next
        // case. In the first round there is nothing to remove.
        fs::remove(file);
        c.make();
        Analytics::Open(folder.path());
        Analytics::CustomEvent("level_start", {{"level_index", 1}});
        // A plain open of a FIFO for writing blocks until a reader comes, and none does here, so a
        // log that opened it that way would hang at this point.
        Analytics::FinishWrites();
        ASSERT_EQ(log.ErrorLines().size(), 1u);
        EXPECT_THAT(log.ErrorLines()[0], testing::HasSubstr("(" + c.reason + ")"));
        EXPECT_EQ(ReadAll(folder / "elsewhere"), "precious\n");
    }
}

} // namespace
