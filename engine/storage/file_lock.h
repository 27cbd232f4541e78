// engine/storage/file_lock.h: what the processes that share one stored file
// (the game and the editor on one data folder) agree on: an advisory lock that
// every writer holds from reading the file to renaming its new contents into
// place, and a count of the writes made under it, so a reader can tell with
// one small read that another process has written since it looked.
//
// Both live in the lock file ".<name>.lock" beside the target (a lock on the
// target itself would be lost with the inode every crash-safe write
// replaces). The count is the file's first eight bytes, there from the start:
// a new lock file is written whole under another name and renamed into place,
// so counting never asks the disk for room. The count is read and written by
// calls, never mapped, so a lock file cut short cannot fault a process. A
// lock file is trusted only while its name still holds the file this process
// has open: one replaced (by a copy, or by another process mending it) is
// opened again, so the processes sharing it never split. One that cannot be
// used (a folder, a FIFO, a link, another user's file, one cut short) is
// moved aside and made anew where the folder allows it; where it does not,
// Acquire says why.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class FileLock {
public:
    // Opens the lock file of `target`, making or mending it as above.
    explicit FileLock(const std::filesystem::path& target);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Whether the lock file could be opened.
    bool Usable() const { return _fd >= 0; }
    // Why not, when it is not.
    const std::string& Problem() const { return _openError; }

    static std::filesystem::path PathFor(const std::filesystem::path& target);

    // The exclusive lock while it lives. A writer that cannot get it within
    // `patience` (another process stopped while holding it) gets an error
    // instead of a frame that never ends. A writer that saves back to back
    // lets the ones waiting have their turn.
    class Held {
    public:
        Held(Held&& other) noexcept;
        Held& operator=(Held&&) = delete;
        ~Held();
        explicit operator bool() const { return _lock != nullptr; }
        const std::string& Error() const { return _error; }

    private:
        friend class FileLock;
        Held(FileLock* lock, std::string error) : _lock(lock), _error(std::move(error)) {}
        FileLock* _lock;
        std::string _error;
    };
    Held Acquire(std::chrono::milliseconds patience = std::chrono::milliseconds(3000));

    // How many writes were made under this lock by any process, as far as
    // they were announced with MarkWritten; 0 while the lock is unusable.
    std::uint64_t Writes();
    // Whether the lock file was opened again since the last call (its count
    // then tells nothing about what was seen before).
    bool TakeRenewed();
    // Announces a write; only while Held. Answers the new count.
    std::uint64_t MarkWritten();

private:
    void Open();
    // Makes a new lock file at the name (counting on from `count`), holding
    // its lock when `locked`; false (and _openError) when the folder refuses.
    bool Make(std::uint64_t count, bool locked);
    // Whether the name still holds the file open here, whole.
    bool StillTheFile(bool* whole = nullptr) const;
    void Close();

    std::filesystem::path _path;
    int _fd = -1;
    std::string _openError;
    bool _renewed = false;
    std::chrono::steady_clock::time_point _released{};
};

} // namespace engine
