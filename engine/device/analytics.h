// engine/device/analytics.h: the analytics sink. Each custom event is appended
// as one JSON line to "<folder>/analytics.jsonl" once Open has named the folder
// (the app opens its data folder), and the latest events are kept in memory
// for tests. Analytics never gets in the game's way: a failed write is logged
// and otherwise ignored.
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

    // Appends {"event":name,"params":{...},"time":"<UTC, ISO 8601>"}.
    static void CustomEvent(const std::string& name, const AnalyticsParameters& parameters = {});

    // The latest events, oldest first, at most kKeptEvents of them.
    static const std::deque<AnalyticsEvent>& Events();

    static void Reset();
};

} // namespace engine
