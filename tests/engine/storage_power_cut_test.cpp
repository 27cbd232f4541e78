// A power cut between any two steps of a crash-safe write must leave the old
// contents or the new, never an empty or torn file. No test can pull the plug,
// so the write's own steps (each write, flush, close, rename and folder flush,
// as AtomicFile tells them) are played into a model of a disk that keeps only
// what was flushed: a file's bytes last only once the file is flushed, a
// rename only once its folder is. After each step the model is cut, in both
// ways a disk may come back (the rename lost, or reached the disk by itself),
// and the target must read old or new.
#include "engine/storage/atomic_file.h"

#include "tests/engine/storage_test_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::AtomicFile;
using Step = AtomicFile::Step;
using Kind = AtomicFile::Step::Kind;
namespace fs = std::filesystem;

// Names to files, each file's bytes as written and as flushed.
struct Disk {
    struct File {
        std::string written, flushed;
    };
    std::map<int, File> files;
    std::map<fs::path, int> names, flushedNames;
    std::map<fs::path, int> opened; // a written file stays open under its first name
    int next = 0;

    void Play(const Step& step) {
        switch (step.kind) {
        case Kind::Write:
            if (!names.contains(step.path)) names[step.path] = next++;
            opened[step.path] = names[step.path];
            files[opened[step.path]].written = step.bytes;
            // Writing over a file's bytes in place: the truncation may reach
            // the disk before the new bytes do.
            if (!files[opened[step.path]].flushed.empty()) files[opened[step.path]].flushed = "";
            break;
        case Kind::FlushFile:
            files[opened.at(step.path)].flushed = files[opened.at(step.path)].written;
            break;
        case Kind::Close:
            break;
        case Kind::Rename:
            names[step.to] = names.at(step.path);
            names.erase(step.path);
            break;
        case Kind::FlushFolder:
            flushedNames = names;
            break;
        }
    }

    // What `target` holds after a cut, with the names as they last on disk.
    std::optional<std::string> After(const std::map<fs::path, int>& lasting,
                                     const fs::path& target) const {
        auto at = lasting.find(target);
        if (at == lasting.end()) return std::nullopt;
        return files.at(at->second).flushed;
    }
};

// Every cut of the steps, in both ways the names may come back; the faults
// found, each naming the step it followed.
std::vector<std::string> CutsThatTear(const std::vector<Step>& steps, const fs::path& target,
                                      const std::string& before, const std::string& after) {
    Disk disk;
    disk.names[target] = disk.next++;
    disk.files[0] = {before, before};
    disk.flushedNames = disk.names;
    std::vector<std::string> faults;
    for (std::size_t i = 0; i <= steps.size(); ++i) {
        if (i > 0) disk.Play(steps[i - 1]);
        for (const auto* lasting : {&disk.flushedNames, &disk.names}) {
            const auto left = disk.After(*lasting, target);
            if (!left || (*left != before && *left != after))
                faults.push_back("after step " + std::to_string(i) + " the file holds " +
                                 (left ? "\"" + *left + "\"" : "nothing"));
        }
    }
    // Once the write has returned, the new contents must be there for good.
    if (disk.After(disk.flushedNames, target) != after)
        faults.push_back("the finished write is not on the disk for good");
    return faults;
}

struct Recorder {
    std::vector<Step> steps;
    Recorder() {
        AtomicFile::ObserveSteps([this](const Step& s) { steps.push_back(s); });
    }
    ~Recorder() { AtomicFile::ObserveSteps({}); }
};

TEST(PowerCut, AWriteLeavesTheOldOrTheNewContentsAtEveryStep) {
    storage_test::TempFolder folder;
    const fs::path target = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(target, "old"));
    Recorder recorder;
    ASSERT_TRUE(AtomicFile::Write(target, "new contents"));
    ASSERT_FALSE(recorder.steps.empty());
    EXPECT_EQ(CutsThatTear(recorder.steps, target, "old", "new contents"),
              std::vector<std::string>{});
}

// The model is worth its name only if it sees the faults a write could have:
// each of these orders loses the player's file in some cut.
TEST(PowerCut, TheModelSeesAMissingOrMisplacedFlush) {
    const fs::path temp = "/d/.f.tmp", target = "/d/f", folder = "/d";
    const Step write{Kind::Write, temp, {}, "new"}, flush{Kind::FlushFile, temp, {}, {}},
        close{Kind::Close, temp, {}, {}}, rename{Kind::Rename, temp, target, {}},
        flushFolder{Kind::FlushFolder, folder, {}, {}};
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"no flush of the file", {write, close, rename, flushFolder}},
        {"the file flushed after the rename", {write, close, rename, flush, flushFolder}},
        {"no flush of the folder", {write, flush, close, rename}},
        {"written in place",
         {Step{Kind::Write, target, {}, "new"}, Step{Kind::FlushFile, target, {}, {}}}},
    };
    EXPECT_TRUE(
        CutsThatTear({write, flush, close, rename, flushFolder}, target, "old", "new").empty());
    for (const Case& c : cases)
        EXPECT_FALSE(CutsThatTear(c.steps, target, "old", "new").empty()) << c.what;
}

} // namespace
