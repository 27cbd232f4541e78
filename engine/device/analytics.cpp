#include "engine/device/analytics.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/write_behind.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fmt/format.h>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// One append done by the writer thread: the log it went to, and why it
// failed (empty when the line was written).
struct Outcome {
    fs::path file;
    std::string error;
};

// What the writer thread hands back, in the order the appends were posted;
// `mutex` guards `done`.
struct Outcomes {
    std::mutex mutex;
    std::vector<Outcome> done;
    std::atomic<bool> any{false}; // lets the frame's collection skip the mutex
};

struct State {
    fs::path file; // empty until Open
    bool lastWriteFailed = false;
    std::deque<AnalyticsEvent> events;
    std::shared_ptr<Outcomes> outcomes = std::make_shared<Outcomes>();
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
    // Field by field rather than with strftime (see AtomicFile::MoveAside).
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

// The parameters come sorted by name, and "event", "params", "time" are in
// order too: the plain object (sorted keys) writes the line as it is meant,
// without a second kind of JSON value in the phone's download.
std::string Line(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& entry : parameters)
        std::visit([&](const auto& value) { params[entry.first] = value; }, entry.second);
    nlohmann::json line = nlohmann::json::object();
    line["event"] = name;
    line["params"] = std::move(params);
    line["time"] = UtcNow();
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Whether an open log of `size` bytes ends inside a line: a crash in the
// middle of an append (this game's or another's) leaves a fragment there,
// which must not become the head of the next event's line, nor be cut away,
// as those bytes are not this run's.
bool EndsInsideALine(int fd, off_t size) {
    char last = '\n';
    return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

// Appends one whole line or nothing, and never changes a byte it did not
// write. The log is opened without following a symbolic link (a link could
// point the game's writes anywhere) and without blocking on a FIFO, and it
// must be a regular file with no other name (a hard link made elsewhere would
// be written through the same way). The file's lock keeps the game and the
// editor from appending at once, so a short write (a full disk) can be cut
// back to where this append began without cutting anyone else's line.
std::string Append(const fs::path& file, std::string line) {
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
    if (st.st_nlink > 1) {
        ::close(fd);
        return fmt::format("it has {} links, and the log never writes a file that has another "
                           "name",
                           st.st_nlink);
    }
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    std::string error;
    off_t start = st.st_size;
    if (::fstat(fd, &st) == 0) {
        start = st.st_size;
        if (EndsInsideALine(fd, start)) line.insert(0, 1, '\n');
    }
    AtomicFile::SlowDiskWait();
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
        // Half a line would glue the next event onto it; what is cut is only
        // what this append wrote.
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
    // What went to the old log is reported before the new one's run of
    // failures starts.
    FinishWrites();
    auto& state = S();
    state.file = folder / kFileName;
    state.lastWriteFailed = false;
}

void Analytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    auto& state = S();
    state.events.push_back(AnalyticsEvent{name, parameters});
    if (state.events.size() > kKeptEvents) state.events.pop_front();
    if (state.file.empty()) return;

    WriteBehind::Post(
        [outcomes = state.outcomes, file = state.file, line = Line(name, parameters)]() mutable {
            std::string error;
            try {
                error = Append(file, std::move(line));
            } catch (const std::exception& e) {
                error = e.what();
            }
            std::lock_guard lock(outcomes->mutex);
            outcomes->done.push_back(Outcome{std::move(file), std::move(error)});
            outcomes->any.store(true, std::memory_order_release);
        });
    // Without a writer thread the append is done already; with one, what it
    // did is told at the frame's end, never sooner by chance.
    if (WriteBehind::RunsInline()) CollectWrites();
}

void Analytics::CollectWrites() {
    auto& state = S();
    if (!state.outcomes->any.load(std::memory_order_acquire)) return;
    std::vector<Outcome> done;
    {
        std::lock_guard lock(state.outcomes->mutex);
        done.swap(state.outcomes->done);
        state.outcomes->any.store(false, std::memory_order_relaxed);
    }
    for (const Outcome& outcome : done) {
        const bool failed = !outcome.error.empty();
        if (failed && !state.lastWriteFailed)
            Log::Error(fmt::format("Analytics: cannot write to {} ({}); events are dropped until "
                                   "it works again",
                                   outcome.file.string(), outcome.error));
        state.lastWriteFailed = failed;
    }
}

void Analytics::FinishWrites() {
    WriteBehind::Drain();
    CollectWrites();
}

const std::deque<AnalyticsEvent>& Analytics::Events() {
    return S().events;
}

void Analytics::Reset() {
    // The appends in flight land (and are reported) before everything is
    // forgotten, never in the next run's time.
    FinishWrites();
    S() = State{};
}

namespace {
// A run's log ends with it: quitting waits for the disk.
TeardownHook finishWritesAtTeardown([] { Analytics::FinishWrites(); });
} // namespace

} // namespace engine
