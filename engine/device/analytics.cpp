#include "engine/device/analytics.h"

#include "engine/core/log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct State {
    fs::path file; // empty until Open
    bool lastWriteFailed = false;
    std::deque<AnalyticsEvent> events;
};

State& S() {
    static State state;
    return state;
}

std::string UtcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", stamp, millis);
}

std::string Line(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& entry : parameters)
        std::visit([&](const auto& value) { params[entry.first] = value; }, entry.second);
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = name;
    line["params"] = std::move(params);
    line["time"] = UtcNow();
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// The end of the last whole line in an open log: a crash in the middle of an
// append leaves a fragment after it, which must not become the head of the
// next event's line.
off_t EndOfLastLine(int fd, off_t size) {
    char tail[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(sizeof tail) ? end - sizeof tail : 0;
        ssize_t got = ::pread(fd, tail, static_cast<size_t>(end - start), start);
        if (got <= 0) return size; // cannot tell: leave it as it is
        for (ssize_t i = got; i > 0; --i)
            if (tail[i - 1] == '\n') return start + i;
        end = start;
    }
    return 0;
}

// Appends one whole line or nothing. The log is opened without following a
// symbolic link (a link could point the game's writes anywhere) and without
// blocking on a FIFO, and it must be a regular file. The file's lock keeps
// the game and the editor from appending at once, so a short write (a full
// disk) can be cut back to where the line began without cutting anyone
// else's line.
std::string Append(const fs::path& file, const std::string& line) {
    int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    0666);
    if (fd < 0)
        return errno == ELOOP ? "it is a symbolic link, which the log never follows"
                              : std::strerror(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return "it is not a regular file";
    }
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    std::string error;
    off_t start = st.st_size;
    if (::fstat(fd, &st) == 0) {
        start = EndOfLastLine(fd, st.st_size);
        if (start != st.st_size && ::ftruncate(fd, start) != 0) start = st.st_size;
    }
    std::string_view rest = line;
    while (!rest.empty()) {
        ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = written < 0 ? std::strerror(errno) : "nothing was written";
            break;
        }
        rest.remove_prefix(static_cast<size_t>(written));
    }
    if (!error.empty() && rest.size() != line.size()) {
        // Half a line would glue the next event onto it.
        if (::ftruncate(fd, start) != 0)
            error +=
                fmt::format(", and the partial line cannot be removed ({})", std::strerror(errno));
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return error;
}

} // namespace

void Analytics::Open(const fs::path& folder) {
    auto& state = S();
    state.file = folder / kFileName;
    state.lastWriteFailed = false;
}

void Analytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    auto& state = S();
    state.events.push_back(AnalyticsEvent{name, parameters});
    if (state.events.size() > kKeptEvents) state.events.pop_front();
    if (state.file.empty()) return;

    std::string error = Append(state.file, Line(name, parameters));
    if (!error.empty() && !state.lastWriteFailed)
        Log::Error(fmt::format("Analytics: cannot write to {} ({}); events are dropped until it "
                               "works again",
                               state.file.string(), error));
    state.lastWriteFailed = !error.empty();
}

const std::deque<AnalyticsEvent>& Analytics::Events() {
    return S().events;
}

void Analytics::Reset() {
    S() = State{};
}

} // namespace engine
