// engine/core/log.h: the debug and error logs. Lines go to swappable sinks:
// stderr on the desktop (debug only when verbose), memory in tests, so a test
// can assert the exact lines the game writes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line);
    static void Error(std::string_view line);

    // Whether debug lines are produced at all; callers that format expensive
    // debug lines can skip the formatting when this is false.
    static bool DebugEnabled();

    static void SetSink(Sink sink);
    static void SetDebugEnabled(bool enabled);
    static void UseStderr(bool verbose);
};

// Captures the log lines while it lives, restoring the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& DebugLines() const { return _debug; }
    const std::vector<std::string>& ErrorLines() const { return _error; }
    void Clear();

private:
    std::vector<std::string> _debug;
    std::vector<std::string> _error;
    Log::Sink _previousSink;
    bool _previousDebug;
};

} // namespace engine
