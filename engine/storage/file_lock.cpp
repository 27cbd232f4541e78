#include "engine/storage/file_lock.h"

#include "engine/storage/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCountBytes = sizeof(std::uint64_t);
constexpr auto kPoll = std::chrono::milliseconds(1);
// A writer that let go this recently waits so long before asking again: a
// writer that saves back to back would otherwise win every time against the
// ones polling for the lock, and keep them out past their patience.
constexpr auto kTurn = 3 * kPoll;

std::uint64_t ReadCount(int fd) {
    std::uint64_t count = 0;
    // A file too short for the count holds 0.
    if (::pread(fd, &count, kCountBytes, 0) != static_cast<ssize_t>(kCountBytes)) count = 0;
    return count;
}

// Whether link() failed because the file system has no hard links, rather
// than because the name is taken or the folder refuses.
bool LinksAreRefused(int error) {
    return error == EMLINK || error == EPERM || error == ENOTSUP || error == EOPNOTSUPP ||
           error == ENOSYS;
}

} // namespace

fs::path FileLock::PathFor(const fs::path& target) {
    return target.parent_path() / fmt::format(".{}.lock", target.filename().string());
}

FileLock::FileLock(const fs::path& target) : _path(PathFor(target)) {
    Open();
    _renewed = false;
}

FileLock::~FileLock() {
    Close();
}

void FileLock::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

bool FileLock::StillTheFile(bool* whole) const {
    struct stat mine, named;
    if (::fstat(_fd, &mine) != 0 || ::lstat(_path.c_str(), &named) != 0) return false;
    if (whole) *whole = static_cast<std::size_t>(mine.st_size) >= kCountBytes;
    return mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

void FileLock::Open() {
    Close();
    _renewed = true;
    // Two processes may make or mend it at once: whoever comes second opens
    // the one the first put in place.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // O_NONBLOCK: a FIFO squatting the name must not hang the open.
        const int fd = ::open(_path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        struct stat st;
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            _fd = fd;
            return;
        }
        if (fd >= 0) ::close(fd);
        if (fd < 0 && error == ENOENT) {
            if (Make(0, false) || errno != EEXIST) return;
            continue;
        }
        struct stat squatter;
        if (::lstat(_path.c_str(), &squatter) != 0) {
            _openError = fmt::format("cannot open the lock file {}: {}", _path.string(),
                                     std::strerror(fd < 0 ? error : errno));
            return;
        }
        // Something this process cannot use holds the name (a folder, a
        // FIFO, a link, a file of another user's): it is kept aside, never
        // deleted, and a lock file made in its place. The name is looked at
        // again just before, so a lock another process has just mended is
        // not the one moved.
        struct stat now;
        if (::lstat(_path.c_str(), &now) == 0 &&
            (now.st_dev != squatter.st_dev || now.st_ino != squatter.st_ino))
            continue;
        const std::string why = fd < 0 ? std::strerror(error) : "it is not a regular file";
        if (FileResult moved = AtomicFile::MoveAside(_path); !moved) {
            _openError = fmt::format("cannot open the lock file {} ({}), nor move it aside: {}",
                                     _path.string(), why, moved.error);
            return;
        }
        if (Make(0, false) || errno != EEXIST) return;
    }
}

bool FileLock::Make(std::uint64_t count, bool locked) {
    // Written whole under a name of its own, then put in place, so no
    // process ever opens a lock file without room for its count.
    const fs::path temp = fmt::format("{}.new-{}", _path.string(), ::getpid());
    ::unlink(temp.c_str()); // an earlier process with this id that crashed here
    int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    int error = errno;
    bool made = fd >= 0 &&
                ::pwrite(fd, &count, kCountBytes, 0) == static_cast<ssize_t>(kCountBytes) &&
                ::fsync(fd) == 0;
    if (fd >= 0 && !made) error = errno;
    // Nobody else knows the new file yet, so its lock is had at once. A
    // mended one replaces the old name; a new one is put only where none is.
    if (made && locked)
        made = ::flock(fd, LOCK_EX) == 0 && ::rename(temp.c_str(), _path.c_str()) == 0;
    if (made && !locked) {
        made = ::link(temp.c_str(), _path.c_str()) == 0;
        if (!made && LinksAreRefused(errno)) {
            // A file system without hard links (the phone build's) makes the
            // lock at its name at once: a process that opens it before its
            // count is written reads the count as 0, which only costs it one
            // look at the file it did not need.
            ::close(fd);
            fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            made = fd >= 0 &&
                   ::pwrite(fd, &count, kCountBytes, 0) == static_cast<ssize_t>(kCountBytes);
        }
    }
    if (!made) error = errno;
    ::unlink(temp.c_str());
    if (!made) {
        if (fd >= 0) ::close(fd);
        _openError =
            fmt::format("cannot open the lock file {}: {}", _path.string(), std::strerror(error));
        errno = error;
        return false;
    }
    _fd = fd;
    _openError.clear();
    return true;
}

FileLock::Held::Held(Held&& other) noexcept : _lock(other._lock), _error(std::move(other._error)) {
    other._lock = nullptr;
}

FileLock::Held::~Held() {
    if (!_lock) return;
    ::flock(_lock->_fd, LOCK_UN);
    _lock->_released = std::chrono::steady_clock::now();
}

FileLock::Held FileLock::Acquire(std::chrono::milliseconds patience) {
    // A lock file that could not be made is tried again: the folder may be back.
    if (_fd < 0) Open();
    if (_fd < 0) return Held(nullptr, _openError);
    const auto since = std::chrono::steady_clock::now() - _released;
    if (since < kTurn) std::this_thread::sleep_for(kTurn - since);
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) {
            bool whole = false;
            if (StillTheFile(&whole) && whole) return Held(this, {});
            if (!StillTheFile()) {
                // Replaced or removed while this process had it open: the
                // lock is the one the name holds now.
                ::flock(_fd, LOCK_UN);
                Open();
                if (_fd < 0) return Held(nullptr, _openError);
                continue;
            }
            // Cut short: mended under its own lock, counting on from where
            // it was, so a process that opens it after sees news.
            const int old = _fd;
            if (Make(ReadCount(old) + 1, true)) {
                ::close(old);
                return Held(this, {});
            }
            _fd = old; // the folder refuses: the short file still locks
            return Held(this, {});
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Held(nullptr,
                        fmt::format("cannot lock {}: {}", _path.string(), std::strerror(errno)));
        if (std::chrono::steady_clock::now() >= giveUp)
            return Held(nullptr, fmt::format("another process has held {} for more than {} ms",
                                             _path.string(), patience.count()));
        std::this_thread::sleep_for(kPoll);
    }
}

std::uint64_t FileLock::Writes() {
    if (_fd >= 0 && !StillTheFile()) Open();
    return _fd >= 0 ? ReadCount(_fd) : 0;
}

bool FileLock::TakeRenewed() {
    return std::exchange(_renewed, false);
}

std::uint64_t FileLock::MarkWritten() {
    // Under the lock, so no other writer moves the count in between; its
    // bytes were there from the start, so this write needs no room.
    const std::uint64_t count = ReadCount(_fd) + 1;
    (void)::pwrite(_fd, &count, kCountBytes, 0);
    return count;
}

} // namespace engine
