#include "engine/storage/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::atomic<std::int64_t> slowFlushMicroseconds{0};
std::function<void(const AtomicFile::Step&)> stepObserver;

void Tell(AtomicFile::Step::Kind kind, const fs::path& path, const fs::path& to = {},
          std::string_view bytes = {}) {
    if (stepObserver) stepObserver({kind, path, to, std::string(bytes)});
}

// fsync, and the wait of a simulated slow disk.
int Flush(int fd) {
    const int result = ::fsync(fd);
    const int error = errno; // the caller reads fsync's
    AtomicFile::SlowDiskWait();
    errno = error;
    return result;
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

FileResult Failure(const fs::path& path, std::string error) {
    return FileResult{false, path, std::move(error)};
}

fs::path FolderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::string TempPrefix(const fs::path& path) {
    return fmt::format(".{}.tmp-", path.filename().string());
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A folder's entry for a renamed file is only durable once the folder itself
// is flushed. Some file systems cannot flush a folder and say so with EINVAL;
// there the rename is as durable as it gets.
int SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    if (Flush(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
    ::close(fd);
    if (!error) Tell(AtomicFile::Step::Kind::FlushFolder, folder);
    return error;
}

// rename() that fails with EEXIST instead of replacing an existing file.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // No atomic form here: check, then rename. Only this process moves files
    // aside in its data folder, so the gap between the two does not matter.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

void AtomicFile::ObserveSteps(std::function<void(const Step&)> observer) {
    stepObserver = std::move(observer);
}

FileResult AtomicFile::Write(const fs::path& path, std::string_view bytes) {
    const fs::path folder = FolderOf(path);

    // The temporary name carries the process id, and a stale one left by an
    // earlier crash of a process with the same id is skipped, never reused.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder / fmt::format("{}{}-{}", TempPrefix(path), ::getpid(), attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) break;
    }
    if (fd < 0) {
        int error = errno;
        return Failure(path, fmt::format("cannot create a temporary file in {}: {}",
                                         folder.string(), ErrnoText(error)));
    }

    // Called right after the failing step, before anything can change errno.
    auto abandon = [&](const char* step) {
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Failure(path,
                       fmt::format("cannot {} {}: {}", step, temp.string(), ErrnoText(error)));
    };

    struct stat old;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // Best effort: a file that keeps the default permissions is no loss.
        (void)::fchmod(fd, old.st_mode & 07777);
    }
    if (!WriteAll(fd, bytes)) return abandon("write");
    Tell(Step::Kind::Write, temp, {}, bytes);
    if (Flush(fd) != 0) return abandon("flush");
    Tell(Step::Kind::FlushFile, temp);
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return Failure(path, fmt::format("cannot close {}: {}", temp.string(), ErrnoText(error)));
    }
    Tell(Step::Kind::Close, temp);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return Failure(path, fmt::format("cannot rename {} to {}: {}", temp.string(), path.string(),
                                         ErrnoText(error)));
    }
    Tell(Step::Kind::Rename, temp, path);
    if (int error = SyncFolder(folder))
        return Failure(path,
                       fmt::format("the new contents are in place, but {} cannot be flushed: {}",
                                   folder.string(), ErrnoText(error)));
    return FileResult{true, path, {}};
}

namespace {

// Why `mode` is not something Read takes, in the words of a log line.
std::string NotRegular(mode_t mode) {
    if (S_ISDIR(mode)) return ErrnoText(EISDIR);
    const char* kind = S_ISFIFO(mode)   ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "a special file";
    return fmt::format("not a regular file but {}", kind);
}

std::string TooLarge(std::size_t limit) {
    return limit >= (std::size_t{1} << 20)
               ? fmt::format("larger than the {} MiB it may hold", limit >> 20)
               : fmt::format("larger than the {} bytes it may hold", limit);
}

} // namespace

FileContents AtomicFile::Read(const fs::path& path, std::size_t limit) {
    FileContents contents;
    auto fail = [&](std::string error) {
        contents.status = ReadStatus::Failed;
        contents.error = std::move(error);
        contents.bytes.clear();
        return contents;
    };
    // O_NONBLOCK: opening a FIFO without a writer would wait for one forever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return contents;
        return fail(ErrnoText(errno));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        int error = errno;
        ::close(fd);
        return fail(ErrnoText(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(NotRegular(st.st_mode));
    }
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > limit) {
        ::close(fd);
        return fail(TooLarge(limit));
    }
    contents.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            return fail(ErrnoText(error));
        }
        if (got == 0) break;
        // The file may grow while it is read.
        if (contents.bytes.size() + static_cast<std::size_t>(got) > limit) {
            ::close(fd);
            return fail(TooLarge(limit));
        }
        contents.bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    contents.status = ReadStatus::Ok;
    return contents;
}

FileResult AtomicFile::MoveAside(const fs::path& path, std::chrono::system_clock::time_point when) {
    std::time_t time = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    ::localtime_r(&time, &local);
    // Written field by field rather than with strftime, whose phone build is
    // a few KB of script for two stamps.
    const std::string base = fmt::format("{}.damaged-{:04}{:02}{:02}-{:02}{:02}{:02}",
                                         path.string(), local.tm_year + 1900, local.tm_mon + 1,
                                         local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    for (int n = 0; n < 10000; ++n) {
        fs::path aside = n == 0 ? fs::path(base) : fs::path(fmt::format("{}-{}", base, n));
        if (RenameNoReplace(path, aside)) {
            SyncFolder(FolderOf(path));
            return FileResult{true, aside, {}};
        }
        int error = errno;
        if (error != EEXIST)
            return Failure(
                path, fmt::format("cannot rename it to {}: {}", aside.string(), ErrnoText(error)));
    }
    return Failure(path, "every damaged-copy name for it is taken");
}

namespace {

// Whether the writer named in a temporary file's name ".<file>.tmp-PID-N" is
// gone. A name that does not parse is not ours to remove.
bool WriterIsGone(std::string_view rest) {
    pid_t pid = 0;
    std::size_t at = 0;
    while (at < rest.size() && rest[at] >= '0' && rest[at] <= '9' && pid < 100000000)
        pid = pid * 10 + (rest[at++] - '0');
    if (at == 0 || at >= rest.size() || rest[at] != '-' || pid <= 0) return false;
    // This process's own writes are never in flight while its caller holds
    // the lock it writes under; those are an earlier process with our id.
    if (pid == ::getpid()) return true;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

void AtomicFile::RemoveLeftovers(const fs::path& path) {
    const std::string prefix = TempPrefix(path);
    std::error_code error;
    for (fs::directory_iterator it(FolderOf(path), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) &&
            WriterIsGone(std::string_view(name).substr(prefix.size()))) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

void AtomicFile::SimulateSlowDisk(std::chrono::microseconds perFlush) {
    slowFlushMicroseconds.store(perFlush.count(), std::memory_order_relaxed);
}

void AtomicFile::SlowDiskWait() {
    if (const std::int64_t wait = slowFlushMicroseconds.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
}

} // namespace engine
