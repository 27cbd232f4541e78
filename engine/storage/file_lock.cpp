#include "engine/storage/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The lock file's head: the write count, then how many writers are waiting
// for the lock.
constexpr std::size_t kCountBytes = sizeof(std::uint64_t);
constexpr std::size_t kHeadBytes = 2 * kCountBytes;
constexpr auto kPoll = std::chrono::milliseconds(1);

} // namespace

fs::path FileLock::PathFor(const fs::path& target) {
    return target.parent_path() / fmt::format(".{}.lock", target.filename().string());
}

FileLock::FileLock(const fs::path& target) : _path(PathFor(target)) {
    Open();
}

FileLock::~FileLock() {
    if (_count) ::munmap(_count, kHeadBytes);
    if (_fd >= 0) ::close(_fd);
}

void FileLock::Open() {
    // O_NONBLOCK: a FIFO squatting the name must not hang the open.
    int fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        _openError =
            fmt::format("cannot open the lock file {}: {}", _path.string(), std::strerror(errno));
        return;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        _openError = fmt::format("the lock file {} is not a regular file", _path.string());
        ::close(fd);
        return;
    }
    _fd = fd;
#ifndef __EMSCRIPTEN__ // one process per browser tab: nobody to share the count with
    // The count's bytes get real room on the disk before they are mapped: a
    // mapped page the disk has no room for (a file grown by ftruncate on a
    // full disk) kills the process with SIGBUS at its first touch. Without
    // the room the count is read and written by calls instead. Growing a new
    // file happens under the lock, so two first openers do not both write it.
    int room = 0;
    if (static_cast<std::size_t>(st.st_size) < kCountBytes && ::flock(_fd, LOCK_EX) == 0) {
        room = ::posix_fallocate(_fd, 0, kHeadBytes);
        ::flock(_fd, LOCK_UN);
    } else {
        room = ::posix_fallocate(_fd, 0, kHeadBytes);
    }
    void* mapped = room == 0
                       ? ::mmap(nullptr, kHeadBytes, PROT_READ | PROT_WRITE, MAP_SHARED, _fd, 0)
                       : MAP_FAILED;
    if (mapped != MAP_FAILED)
        _count = static_cast<std::uint64_t*>(mapped);
    else
        _countByCalls = true;
#endif
}

FileLock::Held::Held(Held&& other) noexcept : _lock(other._lock), _error(std::move(other._error)) {
    other._lock = nullptr;
}

FileLock::Held::~Held() {
    if (_lock) ::flock(_lock->_fd, LOCK_UN);
}

FileLock::Held FileLock::Acquire(std::chrono::milliseconds patience) {
    if (_fd < 0) return Held(nullptr, _openError);
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    // A writer that lets go and takes the lock again at once would win every
    // time against the ones polling for it, and could keep them out past
    // their patience (saves back to back make it do just that). So whoever
    // waits says so in the lock file, and a writer that finds others waiting
    // joins them: the next turn goes to whichever polls first. A waiter
    // killed while waiting leaves its mark, which only costs later writers
    // one poll.
    std::uint64_t* waiting = _count ? _count + 1 : nullptr;
    bool queued = false;
    auto leave = [&] {
        if (queued) __atomic_sub_fetch(waiting, 1, __ATOMIC_ACQ_REL);
    };
    bool tryNow = !waiting || __atomic_load_n(waiting, __ATOMIC_ACQUIRE) == 0;
    for (;;) {
        if (tryNow) {
            if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) {
                leave();
                return Held(this, {});
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                const int error = errno;
                leave();
                return Held(nullptr, fmt::format("cannot lock {}: {}", _path.string(),
                                                 std::strerror(error)));
            }
        }
        if (tryNow && std::chrono::steady_clock::now() >= giveUp) {
            leave();
            return Held(nullptr, fmt::format("another process has held {} for more than {} ms",
                                             _path.string(), patience.count()));
        }
        if (waiting && !queued) {
            __atomic_add_fetch(waiting, 1, __ATOMIC_ACQ_REL);
            queued = true;
        }
        tryNow = true;
        std::this_thread::sleep_for(kPoll);
    }
}

std::uint64_t FileLock::Writes() const {
    if (_count) return __atomic_load_n(_count, __ATOMIC_ACQUIRE);
    std::uint64_t count = 0;
    // A file too short for the count (nobody has had room for it) holds 0.
    if (_countByCalls && ::pread(_fd, &count, kCountBytes, 0) != kCountBytes) count = 0;
    return count;
}

std::uint64_t FileLock::MarkWritten() {
    if (_count) return __atomic_add_fetch(_count, 1, __ATOMIC_ACQ_REL);
    if (!_countByCalls) return 0;
    // Under the lock, so no other writer moves the count in between. A count
    // the disk still has no room for is not stored; the readers then read
    // the file once more than they need to.
    const std::uint64_t count = Writes() + 1;
    (void)::pwrite(_fd, &count, kCountBytes, 0);
    return count;
}

} // namespace engine
