// A capture the player takes is a new file: whatever lies at its name (a
// link, a FIFO, a folder, an earlier picture) is left as it was and the next
// free name taken; the headless screen serves such a request at the end of
// its frame.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/screen_capture.h"
#include "engine/platform/platform.h"
#include "engine/render/png.h"
#include "engine/testing/headless_screen.h"
#include "tests/engine/storage_test_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Covers how a capture finds a free name and creates its file. The first test plants something at
// the wanted name, has ScreenCapture::WriteNewFile write beside it, then checks both the name the
// picture got and that the planted thing is untouched. The second aims at a missing folder and
// reads the log. The last queues a request and lets a frame of the headless platform carry it out.
// Contents and Put work in binary mode, so bytes compare exactly.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open ends at once, so a missing file reads as an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the next step looks at it.
void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(NewCaptureFile, NothingAtItsNameIsFollowedBlockedOnOrReplaced) {
    // Not a whole picture: the bytes are only compared with what lands in the file, never decoded.
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 1, 2, 3};
    const std::string bytes(png.begin(), png.end());
    struct Case {
        const char* what;
        // Plants something at `name` in `folder`, beside `elsewhere`.
        std::function<void(const fs::path& name, const fs::path& elsewhere)> plant;
        // Whether what was planted is as it was.
        std::function<bool(const fs::path& name, const fs::path& elsewhere)> intact;
        // Numbering starts at 2: Shot.png, then Shot-2.png, then Shot-3.png.
        const char* written; // the name the picture gets
    };
    const Case cases[] = {
        {"nothing there", [](auto&, auto&) {}, [](auto&, auto&) { return true; }, "Shot.png"},
        {"a link to another file",
         [](const fs::path& name, const fs::path& elsewhere) {
             Put(elsewhere / "victim.txt", "keep me");
             fs::create_symlink(elsewhere / "victim.txt", name);
         },
         [](const fs::path& name, const fs::path& elsewhere) {
             return fs::is_symlink(name) && Contents(elsewhere / "victim.txt") == "keep me";
         },
         "Shot-2.png"},
        {"a link to a file not there yet",
         [](const fs::path& name, const fs::path& elsewhere) {
             // The target is missing, so a test for existence that follows the link would call
             // this name free, and a plain creating open would make made.txt through it.
             fs::create_symlink(elsewhere / "made.txt", name);
         },
         [](const fs::path& name, const fs::path& elsewhere) {
             // is_symlink looks at the link itself, while exists follows a link.
             return fs::is_symlink(name) && !fs::exists(elsewhere / "made.txt");
         },
         "Shot-2.png"},
        {"a FIFO",
         [](const fs::path& name, const fs::path&) { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); },
         [](const fs::path& name, const fs::path&) {
             // Nothing was written into it: a reader finds it empty.
             const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK);
             char c;
             // With no writer, read returns 0; with a writer but no data it returns -1. Both count
             // as empty, and only a byte read means something was written.
             const bool empty = fd >= 0 && ::read(fd, &c, 1) <= 0;
             if (fd >= 0) ::close(fd);
             return fs::is_fifo(name) && empty;
         },
         "Shot-2.png"},
        {"an earlier picture", [](const fs::path& name, const fs::path&) { Put(name, "earlier"); },
         [](const fs::path& name, const fs::path&) { return Contents(name) == "earlier"; },
         "Shot-2.png"},
        {"a folder", [](const fs::path& name, const fs::path&) { fs::create_directory(name); },
         [](const fs::path& name, const fs::path&) {
             // The folder must stay empty too: a picture put inside it would be as wrong as one
             // replacing it.
             return fs::is_directory(name) && fs::is_empty(name);
         },
         "Shot-2.png"},
        {"two earlier pictures",
         [](const fs::path& name, const fs::path&) {
             Put(name, "earlier");
             Put(name.parent_path() / "Shot-2.png", "second");
         },
         [](const fs::path& name, const fs::path&) {
             return Contents(name) == "earlier" &&
                    Contents(name.parent_path() / "Shot-2.png") == "second";
         },
         "Shot-3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so files left by one do not shift the number the next expects.
        storage_test::TempFolder home;
        const fs::path folder = home / "pictures", elsewhere = home / "elsewhere";
        fs::create_directories(folder);
        // Link targets live in a sibling folder, where they take up no name among the pictures.
        fs::create_directories(elsewhere);
        c.plant(folder / "Shot.png", elsewhere);
        const auto written = ScreenCapture::WriteNewFile(folder, "Shot", ".png", png);
        ASSERT_TRUE(written);
        EXPECT_EQ(*written, folder / c.written);
        EXPECT_EQ(Contents(*written), bytes);
        // Contents follows links, so matching bytes alone would not show that the picture is a
        // file of its own.
        EXPECT_FALSE(fs::is_symlink(*written));
        EXPECT_TRUE(c.intact(folder / "Shot.png", elsewhere));
    }
}

TEST(NewCaptureFile, AFolderThatTakesNoFileIsLoggedAndLeftEmpty) {
    LogCapture log;
    storage_test::TempFolder home;
    EXPECT_FALSE(ScreenCapture::WriteNewFile(home / "missing", "Shot", ".png", {}));
    // One line for the whole call: a missing folder is not a taken name, so trying Shot-2.png and
    // onwards must not add more.
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    // rfind from position 0 is a starts-with check, which leaves the rest of the message free.
    EXPECT_EQ(log.ErrorLines()[0].rfind(
                  "Could not create " + (home / "missing" / "Shot.png").string(), 0),
              0u)
        << log.ErrorLines()[0];
}

TEST(NewCaptureFile, TheHeadlessScreenServesItAtTheEndOfTheFrame) {
    Runtime rt;
    HeadlessPlatform headless;
    Attach(rt, headless);
    storage_test::TempFolder home;
    // Takes the first name, so the queued request has to move on to Shot-2.png as a direct call
    // does.
    Put(home / "Shot.png", "earlier");
    ScreenCapture::CaptureToNewPng(home.path(), "Shot");
    ASSERT_TRUE(static_cast<Platform&>(headless).RunFrame());
    // A single frame must use the request up, or the next one would write another file.
    EXPECT_FALSE(ScreenCapture::Pending());
    EXPECT_EQ(Contents(home / "Shot.png"), "earlier");
    auto shot = ReadPng((home / "Shot-2.png").string());
    ASSERT_TRUE(shot);
    // Nothing in the scene changes after the frame, so rendering again must give the same pixels
    // as the decoded file.
    EXPECT_EQ(*shot, HeadlessScreen::Render());
}

} // namespace
