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

constexpr std::size_t kCountBytes = sizeof(std::uint64_t);

} // namespace

fs::path FileLock::PathFor(const fs::path& target) {
    return target.parent_path() / fmt::format(".{}.lock", target.filename().string());
}

FileLock::FileLock(const fs::path& target) : _path(PathFor(target)) {
    Open();
}

FileLock::~FileLock() {
    if (_count) ::munmap(_count, kCountBytes);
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
        room = ::posix_fallocate(_fd, 0, kCountBytes);
        ::flock(_fd, LOCK_UN);
    } else {
        room = ::posix_fallocate(_fd, 0, kCountBytes);
    }
    void* mapped = room == 0
                       ? ::mmap(nullptr, kCountBytes, PROT_READ | PROT_WRITE, MAP_SHARED, _fd, 0)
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
    for (;;) {
        if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) return Held(this, {});
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Held(nullptr,
                        fmt::format("cannot lock {}: {}", _path.string(), std::strerror(errno)));
        if (std::chrono::steady_clock::now() >= giveUp)
            return Held(nullptr, fmt::format("another process has held {} for more than {} ms",
                                             _path.string(), patience.count()));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
