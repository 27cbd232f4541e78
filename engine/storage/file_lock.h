// engine/storage/file_lock.h: what the processes that share one stored file
// (the game and the editor on one data folder) agree on: an advisory lock that
// every writer holds from reading the file to renaming its new contents into
// place, and a count of the writes made under it, so a reader can tell at the
// cost of one memory read that another process has written since it looked.
//
// Both live in the lock file ".<name>.lock" beside the target, which is never
// renamed or removed (a lock on the target itself would be lost with the inode
// every crash-safe write replaces). The count is the file's first eight bytes,
// the number of writers waiting for the lock the next eight, mapped shared
// into every process that opened it (on a disk with no room for them the
// count is read and written by calls, and nobody says that it waits).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class FileLock {
public:
    // Opens (creating it when missing) the lock file of `target`. A lock
    // file that cannot be opened, or that is not a regular file, leaves the
    // lock unusable: Acquire says why.
    explicit FileLock(const std::filesystem::path& target);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Whether the lock file could be opened.
    bool Usable() const { return _fd >= 0; }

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
    std::uint64_t Writes() const;
    // Announces a write; only while Held. Answers the new count.
    std::uint64_t MarkWritten();

private:
    void Open();

    std::filesystem::path _path;
    int _fd = -1;
    std::string _openError;
    std::uint64_t* _count = nullptr; // mapped: shared with every other process
    bool _countByCalls = false;      // no room to map it: read and written by calls
};

} // namespace engine
