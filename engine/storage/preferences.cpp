#include "engine/storage/preferences.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/storage/preferences_text.h"
#include "engine/storage/shared_file.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

namespace fs = std::filesystem;

namespace {

using Entries = PreferenceEntries;

int ReadInt(const Entries& entries, const std::string& key, int fallback = 0) {
    auto it = entries.find(key);
    if (it == entries.end()) return fallback;
    const auto* number = std::get_if<std::int32_t>(&it->second);
    return number ? *number : fallback;
}

int Within(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

void Make(const PreferenceRule& rule, Entries& entries) {
    auto set = [&](const std::string& key, int value) { entries.insert_or_assign(key, value); };
    std::visit(
        [&](const auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, pref::SetIf>) {
                const int guard = ReadInt(entries, r.onlyIf);
                if (guard >= r.low && guard <= r.high) set(r.key, r.value);
            } else if constexpr (std::is_same_v<R, pref::Add>) {
                set(r.key, Within(static_cast<long long>(
                                      ReadInt(entries, r.from.empty() ? r.key : r.from)) +
                                  r.amount));
            } else if constexpr (std::is_same_v<R, pref::Raise>) {
                set(r.key, std::max(ReadInt(entries, r.key), r.to));
            } else if constexpr (std::is_same_v<R, pref::Best>) {
                const int old = std::clamp(ReadInt(entries, r.key), r.low, r.high);
                const long long rise = std::max(static_cast<long long>(r.value) - old, 0LL);
                set(r.total, Within(ReadInt(entries, r.total) + rise));
                set(r.key, std::max(r.value, old));
                const bool oldMarked = old > r.low && ReadInt(entries, r.mark) == 1;
                const bool better = r.value > old || (r.value == old && oldMarked && !r.marked);
                if (better && (r.marked || entries.contains(r.mark))) set(r.mark, r.marked ? 1 : 0);
            } else {
                const int last = ReadInt(entries, r.lastDay, r.noDay);
                if (r.day <= last) return;
                set(r.count, r.day == last + 1 ? Within(ReadInt(entries, r.count) + 1LL) : 1);
                set(r.lastDay, r.day);
            }
        },
        rule);
}

// What this process changed since its last save, in the order it was made:
// batches of new values of keys (none: deleted) and steps of rules, after
// deleting everything when `clearedAll`.
struct Changes {
    using Keys = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;
    struct Part {
        Keys keys;
        std::vector<PreferenceRule> step; // when set, `keys` is empty
    };
    bool clearedAll = false;
    std::vector<Part> parts;

    bool empty() const { return !clearedAll && parts.empty(); }
    void Set(std::string_view key, std::optional<PreferenceValue> value) {
        if (parts.empty() || !parts.back().step.empty()) parts.emplace_back();
        parts.back().keys.insert_or_assign(std::string(key), std::move(value));
    }
    void ClearAll() {
        clearedAll = true;
        parts.clear();
    }
    void ApplyTo(Entries& entries) const {
        if (clearedAll) entries.clear();
        for (const Part& part : parts) {
            for (const PreferenceRule& rule : part.step)
                Make(rule, entries);
            for (const auto& [key, value] : part.keys) {
                if (value)
                    entries.insert_or_assign(key, *value);
                else
                    entries.erase(key);
            }
        }
    }
    // These changes followed by `later`, as one: the later value of a key
    // wins, and a later DeleteAll drops everything before it.
    void Then(Changes&& later) {
        if (later.clearedAll) {
            *this = std::move(later);
            return;
        }
        for (Part& part : later.parts) {
            if (!part.step.empty() || parts.empty() || !parts.back().step.empty()) {
                parts.push_back(std::move(part));
                continue;
            }
            for (auto& [key, value] : part.keys)
                parts.back().keys.insert_or_assign(key, std::move(value));
        }
    }
};

// prefs.json as a SharedFile document.
struct PrefsDoc {
    struct Value {
        Entries entries;
        Changes unsent;
    };
    using Changes = engine::Changes;
    static constexpr bool kShared = true;
    static constexpr bool kMovesAsideDamaged = true;
    static constexpr bool kMissingIsEmpty = true;

    static std::optional<Value> Parse(std::string_view text, const std::string&,
                                      std::string& problem) {
        PreferencesText parsed = PreferencesText::Read(text);
        if (!parsed.entries) {
            problem = std::move(parsed.problem);
            return std::nullopt;
        }
        return Value{std::move(*parsed.entries), {}};
    }
    static std::string Text(const Value& value) {
        // Plain (sorted) JSON objects: the entries arrive in key order
        // anyway, and an insertion-ordered object would search itself on
        // every insert.
        nlohmann::json ints = nlohmann::json::object();
        nlohmann::json strings = nlohmann::json::object();
        for (const auto& [key, entry] : value.entries) {
            if (const auto* number = std::get_if<std::int32_t>(&entry))
                ints.emplace(key, *number);
            else
                strings.emplace(key, std::get<std::string>(entry));
        }
        nlohmann::json document = nlohmann::json::object();
        document["version"] = Preferences::kFormatVersion;
        document["ints"] = std::move(ints);
        document["strings"] = std::move(strings);
        // A string that is not UTF-8 must not stop the save: its bad bytes
        // are written as U+FFFD.
        return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
    static Changes Take(Value& view) { return std::exchange(view.unsent, Changes{}); }
    static void Apply(const Changes& changes, Value& value) { changes.ApplyTo(value.entries); }
    static void Join(Changes& earlier, Changes&& later) { earlier.Then(std::move(later)); }
    static void Rebase(Value& view, Value fresh, const Changes& inFlight) {
        inFlight.ApplyTo(fresh.entries);
        view.unsent.ApplyTo(fresh.entries);
        view.entries = std::move(fresh.entries);
    }
    // A failed save's changes wait on the writer's side for the next one.
    static void GiveBack(Value&, const Changes&) {}
};

using File = SharedFile<PrefsDoc>;

struct State {
    std::unique_ptr<File> file; // none until Open
    PrefsDoc::Value memory;     // the store before Open
    bool unsaved = false;       // the last save attempt failed
    std::string lastError;      // why, then
    bool reloadFailed = false;  // the last look at another process's write failed
};

State& S() {
    static State state;
    return state;
}

// The frame thread's side of finished saves: errors go to the log.
void TakeFinished(bool reportFailure = true) {
    auto& state = S();
    if (!state.file) return;
    const std::string file = state.file->Path().string();
    state.file->Collect([&](const File::Outcome& outcome) {
        if (outcome.movedAside)
            Log::Error(fmt::format("Preferences: kept the unreadable {} as {}", file,
                                   outcome.movedAside->string()));
        if (!outcome.ok) {
            state.lastError =
                outcome.fault == SaveFault::MoveAside
                    ? fmt::format("the unreadable file there cannot be moved aside: {}",
                                  outcome.detail)
                    : outcome.detail;
            // The frame loop saves every frame: one line per run of failures
            // is enough to tell that the progress is only in memory.
            if (!state.unsaved && reportFailure)
                Log::Error(fmt::format("Preferences: cannot save {} ({}); keeping the values in "
                                       "memory and trying again with the next change",
                                       file, state.lastError));
            state.unsaved = true;
            return;
        }
        state.lastError.clear();
        if (state.unsaved) {
            state.unsaved = false;
            Log::Debug(fmt::format("Preferences: saved {} again", file));
        }
    });
}

// Waits for the writer, then takes what it finished; the last save's error.
std::optional<std::string> Settle(bool reportFailure = true) {
    WriteBehind::Drain();
    TakeFinished(reportFailure);
    if (!S().unsaved) return std::nullopt;
    return S().lastError;
}

// Another process's save since the last look replaces what this one knows of
// the file; its own unsaved changes stay on top.
PrefsDoc::Value& Current() {
    TakeFinished();
    auto& state = S();
    if (!state.file) return state.memory;
    std::string problem;
    const File::Read read = state.file->LookForOthers(problem);
    if (read == File::Read::Read) state.reloadFailed = false;
    if (read == File::Read::Unreadable) problem = fmt::format("cannot be read ({})", problem);
    if (read == File::Read::Unreadable || read == File::Read::Damaged) {
        if (!state.reloadFailed)
            Log::Error(fmt::format("Preferences: {} {} after another process saved it; keeping "
                                   "what this one knows",
                                   state.file->Path().string(), problem));
        state.reloadFailed = true;
    }
    return state.file->View();
}

void Changed() {
    if (S().file) S().file->MarkChanged();
}

void Store(std::string_view key, PreferenceValue value) {
    auto& view = Current();
    auto it = view.entries.find(key);
    if (it == view.entries.end()) {
        view.entries.emplace(std::string(key), value);
    } else {
        if (it->second == value) return;
        it->second = value;
    }
    view.unsent.Set(key, std::move(value));
    Changed();
}

} // namespace

void Preferences::Open(const fs::path& folder) {
    Close();
    auto& state = S();
    const fs::path path = folder / kFileName;
    state.file = std::make_unique<File>(path, kMaxFileBytes);
    std::string problem;
    switch (state.file->Open(path, problem)) {
    case File::Read::Read:
    case File::Read::Missing:
    case File::Read::Unchanged:
        return;
    case File::Read::Unreadable:
        problem = fmt::format("cannot be read ({})", problem);
        break;
    case File::Read::Damaged:
        break;
    }
    FileResult moved = AtomicFile::MoveAside(path);
    if (moved) {
        Log::Error(fmt::format("Preferences: {} {}; kept as {}; starting from defaults",
                               path.string(), problem, moved.path.string()));
    } else {
        // Saving over it would destroy what may still be rescued by hand, so
        // every save tries to move it aside again first.
        Log::Error(fmt::format("Preferences: {} {}; cannot move it aside ({}), so it is left in "
                               "place and not overwritten; starting from defaults",
                               path.string(), problem, moved.error));
    }
}

namespace {
// A run's preferences end with it: what is unsaved is saved, and the next
// runtime (the next test) starts from an empty store.
TeardownHook closeAtTeardown([] { Preferences::Close(); });
} // namespace

void Preferences::Close() {
    auto& state = S();
    if (state.file) {
        // What the writer has in hand is finished (and reported) first; then
        // one last attempt at whatever is not saved.
        Settle();
        if (state.file->Changed() || state.unsaved) {
            state.file->HandOver(true);
            if (auto error = Settle(false))
                Log::Error(fmt::format("Preferences: cannot save {} ({}); closing with the last "
                                       "changes unsaved",
                                       state.file->Path().string(), *error));
        }
    }
    ResetForTests();
}

void Preferences::ResetForTests() {
    // A save in flight lands before the store is forgotten, never in the
    // next run's time.
    WriteBehind::Drain();
    State fresh;
    std::swap(S(), fresh);
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const auto& entries = Current().entries;
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    const auto* number = std::get_if<std::int32_t>(&it->second);
    return number ? *number : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const auto& entries = Current().entries;
    auto it = entries.find(key);
    if (it == entries.end()) return std::string(defaultValue);
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
    return Current().entries.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    auto& view = Current();
    auto it = view.entries.find(key);
    if (it == view.entries.end()) return;
    view.entries.erase(it);
    view.unsent.Set(key, std::nullopt);
    Changed();
}

void Preferences::DeleteAll() {
    auto& view = Current();
    if (view.entries.empty()) return;
    view.entries.clear();
    view.unsent.ClearAll();
    Changed();
}

std::map<std::string, PreferenceValue> Preferences::Entries() {
    const auto& entries = Current().entries;
    return {entries.begin(), entries.end()};
}

void Preferences::Apply(const std::vector<PreferenceRule>& rules) {
    if (rules.empty()) return;
    auto& view = Current();
    for (const PreferenceRule& rule : rules)
        Make(rule, view.entries);
    view.unsent.parts.push_back(Changes::Part{{}, rules});
    Changed();
}

void Preferences::SaveInBackground() {
    TakeFinished();
    if (S().file) S().file->HandOver(false);
}

void Preferences::FlushIfDirty() {
    if (!S().file) return;
    S().file->HandOver(false);
    Settle();
}

fs::path Preferences::FilePath() {
    return S().file ? S().file->Path() : fs::path();
}

int Preferences::SaveCount() {
    return S().file ? S().file->SaveCount() : 0;
}

} // namespace engine
