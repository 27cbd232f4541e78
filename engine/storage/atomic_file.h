// engine/storage/atomic_file.h: whole-file reads and crash-safe whole-file
// writes. A write goes to a temporary file beside the target, is flushed to the
// disk, renamed over the target and the folder flushed, so a crash or power
// loss at any moment leaves either the old or the new contents, never a torn
// file. An unreadable file is moved aside under a new name, never deleted.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The outcome of a file operation; on failure `error` says why, in words the
// caller can put into its log line.
struct FileResult {
    bool ok = false;
    std::filesystem::path path; // Write: the target; MoveAside: the new name
    std::string error;

    explicit operator bool() const { return ok; }
};

enum class ReadStatus { Ok, Missing, Failed };

struct FileContents {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    std::string error; // set when status is Failed
};

class AtomicFile {
public:
    // Replaces the contents of `path` with `bytes`. On failure the target is
    // untouched and no temporary file is left behind. A target that already
    // exists keeps its permission bits.
    static FileResult Write(const std::filesystem::path& path, std::string_view bytes);

    // The most Read takes unless told otherwise.
    static constexpr std::size_t kDefaultReadLimit = std::size_t{64} << 20;

    // Reads the whole file. A file that does not exist, or whose folder does
    // not, is Missing; anything else that stops the read is Failed, and so is
    // anything that is not a regular file (a FIFO, a device, a folder: the
    // open never blocks on one) and a file of more than `limit` bytes.
    static FileContents Read(const std::filesystem::path& path,
                             std::size_t limit = kDefaultReadLimit);

    // Renames `path` to "<name>.damaged-<yyyyMMdd-HHmmss>" beside it, local
    // time of `when`, adding "-1", "-2", ... when that name is taken; an
    // existing file is never replaced.
    static FileResult
    MoveAside(const std::filesystem::path& path,
              std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

    // Removes the temporary files of writes to `path` that a crash
    // interrupted: those whose writer (the process id in the name) is gone.
    // Another running process's write in flight is left alone. The caller
    // holds the file's lock when it has one.
    static void RemoveLeftovers(const std::filesystem::path& path);

    // What a write did to the disk, step by step, for the tests that play a
    // power cut between any two steps (a missing flush shows nowhere else).
    struct Step {
        enum class Kind { Write, FlushFile, Close, Rename, FlushFolder };
        Kind kind;
        std::filesystem::path path; // the file or folder the step touched
        std::filesystem::path to;   // Rename: the new name
        std::string bytes;          // Write: what was written
    };
    // Every later step of every write is told to `observer` on the writing
    // thread, after it succeeded; an empty function stops the telling.
    static void ObserveSteps(std::function<void(const Step&)> observer);

    // A slow disk, for the benchmarks: every flush to the disk takes at least
    // `perFlush` (0, the default: as long as the disk takes), and so does
    // every append to a log that calls SlowDiskWait (on a busy disk an
    // append's metadata waits behind the journal's flush). Safe to set while
    // another thread writes.
    static void SimulateSlowDisk(std::chrono::microseconds perFlush);
    // Waits as long as the simulated slow disk makes one write wait; at once
    // when none is simulated.
    static void SlowDiskWait();
};

} // namespace engine
