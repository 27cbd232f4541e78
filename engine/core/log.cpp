/*
 * Routes log lines to one process-wide sink, with a separate flag for debug lines. Without a sink,
 * errors still reach stderr while debug lines are dropped. LogCapture swaps both settings for its
 * lifetime, so nested captures must end in reverse order.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {

struct LogState {
    Log::Sink sink;
    bool debugEnabled = false;
};

LogState& State() {
    static LogState state;
    return state;
}

void StderrSink(LogLevel level, std::string_view line) {
    // The precision bounds the print, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(line.size()), line.data());
}

} // namespace

void Log::Debug(std::string_view line) {
    auto& state = State();
    if (state.debugEnabled && state.sink) state.sink(LogLevel::Debug, line);
}

void Log::Error(std::string_view line) {
    auto& state = State();
    if (state.sink)
        state.sink(LogLevel::Error, line);
    else
        StderrSink(LogLevel::Error, line);
}

bool Log::DebugEnabled() {
    return State().debugEnabled && State().sink;
}

void Log::SetSink(Sink sink) {
    State().sink = std::move(sink);
}

void Log::SetDebugEnabled(bool enabled) {
    State().debugEnabled = enabled;
}

void Log::UseStderr(bool verbose) {
    SetSink(StderrSink);
    SetDebugEnabled(verbose);
}

// The initialisers save the sink and flag before the body replaces them. The new sink holds this
// object's address until the destructor puts the old one back.
LogCapture::LogCapture() : _previousSink(State().sink), _previousDebug(State().debugEnabled) {
    Log::SetSink([this](LogLevel level, std::string_view line) {
        (level == LogLevel::Debug ? _debug : _error).emplace_back(line);
    });
    Log::SetDebugEnabled(true);
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previousSink));
    Log::SetDebugEnabled(_previousDebug);
}

void LogCapture::Clear() {
    _debug.clear();
    _error.clear();
}

} // namespace engine
