// engine/device/analytics.h: the analytics sink. Each custom event is appended
// as one JSON line to "<folder>/analytics.jsonl" once Open has named the folder
// (the app opens its data folder), and the latest events are kept in memory
// for tests. Analytics never gets in the game's way: the appends are done by
// the storage's writer thread (WriteBehind), after the saves handed over
// before them, so a frame never waits for the disk; a failed append is logged
// by the frame thread when it collects the outcome, and otherwise ignored.
//
// Threading: every call here belongs to the frame thread; the writer thread
// only appends a line that was made ready for it.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

using AnalyticsValue = std::variant<int, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kKeptEvents = 256;

    // Later events are appended to "<folder>/analytics.jsonl". Before Open
    // they are only kept in memory.
    static void Open(const std::filesystem::path& folder);

    // Keeps the event and hands the append of
    // {"event":name,"params":{...},"time":"<UTC, ISO 8601>"} to the writer,
    // returning at once; the time is the call's.
    static void CustomEvent(const std::string& name, const AnalyticsParameters& parameters = {});

    // Logs the failures of the appends done since the last call; the frame
    // loop calls it at the end of every frame.
    static void CollectWrites();
    // Waits until every append handed over is done, then collects them:
    // quitting and the end of a run wait for the log this way.
    static void FinishWrites();

    // The latest events, oldest first, at most kKeptEvents of them.
    static const std::deque<AnalyticsEvent>& Events();

    // Finishes the appends in flight, then forgets the folder and the events.
    static void Reset();
};

} // namespace engine
