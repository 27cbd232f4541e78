// tests/engine/storage_test_folder.h: scratch folders and file helpers for the
// storage and device tests, and ways to make a folder refuse writes that still
// work when the tests run as root (where permission bits stop nothing).
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace storage_test {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "obverse-storage-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return _path; }
    fs::path operator/(const std::string& name) const { return _path / name; }

private:
    fs::path _path;
};

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The names in a folder, so a test can tell that nothing was left behind.
// The lock files beside stored files stay for good and are not counted.
inline std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (!(name.starts_with(".") && name.ends_with(".lock"))) names.insert(std::move(name));
    }
    return names;
}

// The id of a process that has certainly ended: a child that was waited for.
inline pid_t DeadProcessId() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A folder path that can never be written, even by root: one of its parents
// is a regular file, so every create in it fails with ENOTDIR. Fix() turns the
// path into a real folder, Break() back into an unwritable one.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const fs::path& base) : _blocker(base / "blocker") { Break(); }

    fs::path path() const { return _blocker / "data"; }

    void Break() {
        std::error_code ignored;
        fs::remove_all(_blocker, ignored);
        WriteAll(_blocker, "a file where a folder should be");
    }
    void Fix() {
        fs::remove(_blocker);
        fs::create_directories(path());
    }

private:
    fs::path _blocker;
};

// Makes an existing folder refuse renames and new files while its files stay
// readable: the immutable flag stops root too; without the capability for it,
// a non-root user falls back to permission bits. False when neither is
// possible here.
class FrozenFolder {
public:
    explicit FrozenFolder(fs::path folder) : _folder(std::move(folder)) {}
    ~FrozenFolder() { Thaw(); }

    bool Freeze() {
        if (SetImmutable(true)) {
            _how = How::Immutable;
            return true;
        }
        if (::geteuid() != 0 && ::chmod(_folder.c_str(), 0555) == 0) {
            _how = How::Permissions;
            return true;
        }
        return false;
    }
    void Thaw() {
        if (_how == How::Immutable) SetImmutable(false);
        if (_how == How::Permissions) ::chmod(_folder.c_str(), 0755);
        _how = How::None;
    }

private:
    enum class How { None, Immutable, Permissions };

    bool SetImmutable(bool on) {
        int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    fs::path _folder;
    How _how = How::None;
};

// A disk with no room left, for a forked child only (the mount is seen by
// that child and what it starts, nobody else): a small memory disk mounted
// over `folder` in a mount namespace of the child's own. MountSmallDisk
// answers false where this machine allows that neither to root nor through a
// user namespace; FillDisk then takes every block that is left.
inline bool MountSmallDisk(const fs::path& folder) {
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
}

inline void FillDisk(const fs::path& folder) {
    const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    static const char block[4096] = {};
    while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
    }
    if (fd >= 0) ::close(fd);
}

} // namespace storage_test
