#include "engine/device/analytics.h"

#include "engine/core/log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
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

// One write() of the whole line to a file opened for appending, so lines of
// separate events never interleave.
std::string Append(const fs::path& file, const std::string& line) {
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    ssize_t written;
    do {
        written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    std::string error;
    if (written < 0)
        error = std::strerror(errno);
    else if (static_cast<size_t>(written) != line.size())
        error = "short write";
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
