/*
 * Keeps the list of screen pictures asked for and creates picture files that must not replace
 * anything. Both capture calls go through Ask, which puts a request in two lists: the waiting one,
 * which TakePending empties, and the full record, which grows until Reset. WriteNewFile touches
 * neither list: it tries numbered names until one can be created, fills that file and logs a
 * failure.
 */
#include "engine/device/screen_capture.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
struct CaptureState {
    std::vector<CaptureRequest> pending;
    std::vector<CaptureRequest> requested;
};
CaptureState& State() {
    static CaptureState state;
    return state;
}
ResetHook reset([] { ScreenCapture::Reset(); });

// The first list gets a copy and the second takes the request by move, so the order matters: after
// the move nothing is left to copy.
void Ask(CaptureRequest request) {
    State().pending.push_back(request);
    State().requested.push_back(std::move(request));
}

// write may take fewer bytes than it was offered, so the span is cut down to the rest: of 100
// bytes with 60 written, the next call offers the last 40. An interrupted call is repeated;
// another error returns with errno still set for the caller.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr int kMaxSuffix = 999;
} // namespace

void ScreenCapture::CaptureToPng(const std::string& path) {
    Ask({path, {}});
}

void ScreenCapture::CaptureToNewPng(const std::filesystem::path& folder, std::string stem) {
    Ask({folder, std::move(stem)});
}

bool ScreenCapture::Pending() {
    return !State().pending.empty();
}

// Swapping with an empty list hands over the whole batch and leaves none waiting, so a request is
// taken once. One made while the caller works through the batch waits for the next call.
std::vector<CaptureRequest> ScreenCapture::TakePending() {
    std::vector<CaptureRequest> taken;
    taken.swap(State().pending);
    return taken;
}

const std::vector<CaptureRequest>& ScreenCapture::Requested() {
    return State().requested;
}

void ScreenCapture::Reset() {
    State() = CaptureState{};
}

std::optional<std::filesystem::path>
ScreenCapture::WriteNewFile(const std::filesystem::path& folder, const std::string& stem,
                            const std::string& extension, std::span<const std::uint8_t> bytes) {
    for (int n = 1; n <= kMaxSuffix; ++n) {
        const std::filesystem::path path =
            folder / (n == 1 ? stem + extension : fmt::format("{}-{}{}", stem, n, extension));
        // O_EXCL fails on any entry of the name, a dangling link included,
        // so nothing planted there is opened; O_NONBLOCK and O_NOFOLLOW
        // make sure of it should a file system not honour O_EXCL.
        const int fd = ::open(
            path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        // Only a taken name leads on to the next: "shot.png", then "shot-2.png". Another error,
        // such as a missing folder, ends the search.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            Log::Error(fmt::format("Could not create {}: {}", path.string(), std::strerror(errno)));
            return std::nullopt;
        }
        bool ok = WriteAll(fd, bytes);
        const int error = errno;
        if (::close(fd) != 0) ok = false;
        if (!ok) {
            // The file is this run's own, half written: it goes.
            ::unlink(path.c_str());
            Log::Error(fmt::format("Could not write {}: {}", path.string(), std::strerror(error)));
            return std::nullopt;
        }
        return path;
    }
    Log::Error(fmt::format("Could not create {}{} in {}: every name up to {}-{}{} is taken", stem,
                           extension, folder.string(), stem, kMaxSuffix, extension));
    return std::nullopt;
}

} // namespace engine
