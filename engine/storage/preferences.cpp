#include "engine/storage/preferences.h"

#include "engine/core/runtime.h"

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/file_lock.h"

#include <fmt/format.h>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

namespace fs = std::filesystem;

namespace {

using Entries = std::map<std::string, PreferenceValue, std::less<>>;

// What this process changed since its last save: the new value of each
// changed key (none: deleted), after deleting everything when `clearedAll`.
// A save applies exactly this onto what is on disk at that moment, so the
// keys another process wrote meanwhile survive.
struct Changes {
    bool clearedAll = false;
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> keys;

    void ApplyTo(Entries& entries) const {
        if (clearedAll) entries.clear();
        for (const auto& [key, value] : keys) {
            if (value)
                entries.insert_or_assign(key, *value);
            else
                entries.erase(key);
        }
    }
};

struct State {
    Entries entries; // the file as last read, with `changes` on top
    Changes changes;
    fs::path file; // empty until Open
    std::unique_ptr<FileLock> lock;
    std::uint64_t seenWrites = 0; // the lock's write count when the file was last read
    bool dirty = false;           // changed since the last save attempt
    bool unsaved = false;         // the last save attempt failed
    bool reloadFailed = false;    // the last look at another process's write failed
    bool atomically = false;      // inside Atomically, with the file's lock held
    int saveCount = 0;
};

State& S() {
    static State state;
    return state;
}

void Refresh();

void Store(std::string_view key, PreferenceValue value) {
    Refresh();
    auto& state = S();
    auto it = state.entries.find(key);
    if (it == state.entries.end()) {
        state.entries.emplace(std::string(key), value);
    } else {
        if (it->second == value) return;
        it->second = value;
    }
    state.changes.keys.insert_or_assign(std::string(key), std::move(value));
    state.dirty = true;
}

std::string Serialize(const Entries& entries) {
    // Plain (sorted) JSON objects: the entries arrive in key order anyway, and
    // an insertion-ordered object would search itself on every insert.
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            ints.emplace(key, *number);
        else
            strings.emplace(key, std::get<std::string>(value));
    }
    nlohmann::json document = nlohmann::json::object();
    document["version"] = Preferences::kFormatVersion;
    document["ints"] = std::move(ints);
    document["strings"] = std::move(strings);
    // A string that is not UTF-8 must not stop the save: its bad bytes are
    // written as U+FFFD.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Either the entries of a well-formed file, or why the file is unusable, in
// words that complete "Preferences: <file> ...".
struct Parsed {
    std::optional<Entries> entries;
    std::string problem;
};

Parsed Fail(std::string problem) {
    return Parsed{std::nullopt, std::move(problem)};
}

Parsed Shape(std::string detail) {
    return Fail(fmt::format("has an unexpected shape ({})", detail));
}

Parsed Parse(const std::string& text) {
    if (text.empty()) return Fail("is empty");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Not only syntax errors: a number too large for any type is one too.
        std::string_view message = error.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (auto end = message.find("] "); message.starts_with("[") && end != message.npos)
            message.remove_prefix(end + 2);
        return Fail(fmt::format("is not valid JSON ({})", message));
    }
    if (!document.is_object()) return Shape("the top level is not an object");

    auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer())
        return Shape("no integer \"version\"");
    const bool newer = version->is_number_unsigned()
                           ? version->get<std::uint64_t>() > Preferences::kFormatVersion
                           : version->get<std::int64_t>() > Preferences::kFormatVersion;
    if (newer)
        return Fail(fmt::format("was written by a newer version of the game (format version {}, "
                                "this one reads {})",
                                version->dump(), Preferences::kFormatVersion));
    if (version->get<std::int64_t>() < 1)
        return Shape(fmt::format("format version {}", version->dump()));

    Entries entries;
    if (auto ints = document.find("ints"); ints != document.end()) {
        if (!ints->is_object()) return Shape("\"ints\" is not an object");
        for (const auto& [key, value] : ints->items()) {
            if (!value.is_number_integer())
                return Shape(
                    fmt::format("\"ints\".{} is not an integer", nlohmann::json(key).dump()));
            bool fits =
                value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                    : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (!fits)
                return Fail(fmt::format("holds a value outside the 32-bit range (\"ints\".{} = {})",
                                        nlohmann::json(key).dump(), value.dump()));
            entries.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
        }
    }
    if (auto strings = document.find("strings"); strings != document.end()) {
        if (!strings->is_object()) return Shape("\"strings\" is not an object");
        for (const auto& [key, value] : strings->items()) {
            if (!value.is_string())
                return Shape(
                    fmt::format("\"strings\".{} is not a string", nlohmann::json(key).dump()));
            if (!entries.emplace(key, value.get<std::string>()).second)
                return Shape(
                    fmt::format("{} is both an integer and a string", nlohmann::json(key).dump()));
        }
    }
    return Parsed{std::move(entries), {}};
}

// The entries a save put on disk and the write count it left, or why it
// could not save.
struct SaveOutcome {
    std::optional<Entries> written;
    std::uint64_t writes = 0;
    std::string error;
};

// The whole of a save, and nothing of the store's state: under the file's
// lock, `changes` are applied onto what the file holds now and the result is
// written back. `current` (what this process believes the file holds) stands
// in for a file that cannot be read, once that file is moved aside.
SaveOutcome MergeAndWrite(const fs::path& file, FileLock& lock, bool alreadyHeld,
                          const Changes& changes, const Entries& current) {
    std::optional<FileLock::Held> held;
    if (!alreadyHeld) {
        held.emplace(lock.Acquire());
        if (!*held) return SaveOutcome{std::nullopt, 0, held->Error()};
    }

    Entries base;
    FileContents now = AtomicFile::Read(file, Preferences::kMaxFileBytes);
    Parsed parsed = now.status == ReadStatus::Ok       ? Parse(now.bytes)
                    : now.status == ReadStatus::Failed ? Fail("cannot be read")
                                                       : Parsed{Entries{}, {}};
    if (parsed.entries) {
        base = std::move(*parsed.entries);
    } else {
        FileResult moved = AtomicFile::MoveAside(file);
        if (!moved)
            return SaveOutcome{
                std::nullopt, 0,
                fmt::format("the unreadable file there cannot be moved aside: {}", moved.error)};
        Log::Error(fmt::format("Preferences: kept the unreadable {} as {}", file.string(),
                               moved.path.string()));
        base = current;
    }
    changes.ApplyTo(base);
    FileResult written = AtomicFile::Write(file, Serialize(base));
    if (!written) return SaveOutcome{std::nullopt, 0, written.error};
    return SaveOutcome{std::move(base), lock.MarkWritten(), {}};
}

// Saves the changes; answers why when that fails.
std::optional<std::string> Save() {
    auto& state = S();
    state.dirty = false;
    ++state.saveCount;
    // A lock file that could not be made (the folder was not writable) is
    // tried again: the folder may be back.
    if (!state.atomically && (!state.lock || !state.lock->Usable()))
        state.lock = std::make_unique<FileLock>(state.file);
    SaveOutcome outcome =
        MergeAndWrite(state.file, *state.lock, state.atomically, state.changes, state.entries);
    if (!outcome.written) return outcome.error;
    state.entries = std::move(*outcome.written);
    state.changes = Changes{};
    state.seenWrites = outcome.writes;
    return std::nullopt;
}

// Another process's save since the last look replaces what this one knows of
// the file; its own unsaved changes stay on top.
void Refresh() {
    auto& state = S();
    if (!state.lock) return;
    const std::uint64_t writes = state.lock->Writes();
    if (writes == state.seenWrites) return;
    state.seenWrites = writes;
    FileContents now = AtomicFile::Read(state.file, Preferences::kMaxFileBytes);
    Parsed parsed = now.status == ReadStatus::Ok ? Parse(now.bytes)
                    : now.status == ReadStatus::Failed
                        ? Fail(fmt::format("cannot be read ({})", now.error))
                        : Parsed{Entries{}, {}};
    if (!parsed.entries) {
        if (!state.reloadFailed)
            Log::Error(fmt::format("Preferences: {} {} after another process saved it; keeping "
                                   "what this one knows",
                                   state.file.string(), parsed.problem));
        state.reloadFailed = true;
        return;
    }
    state.reloadFailed = false;
    state.changes.ApplyTo(*parsed.entries);
    state.entries = std::move(*parsed.entries);
}

} // namespace

void Preferences::Open(const fs::path& folder) {
    Close();
    auto& state = S();
    state.file = folder / kFileName;
    state.lock = std::make_unique<FileLock>(state.file);
    // Held for the clean-up and the first read, so no other process is
    // halfway through a save meanwhile; when it cannot be had, reading and
    // moving aside are still safe, and saving will say why.
    FileLock::Held held = state.lock->Acquire();
    AtomicFile::RemoveLeftovers(state.file);
    state.seenWrites = state.lock->Writes();

    FileContents contents = AtomicFile::Read(state.file, kMaxFileBytes);
    if (contents.status == ReadStatus::Missing) return;
    Parsed parsed = contents.status == ReadStatus::Failed
                        ? Fail(fmt::format("cannot be read ({})", contents.error))
                        : Parse(contents.bytes);
    if (parsed.entries) {
        state.entries = std::move(*parsed.entries);
        return;
    }

    FileResult moved = AtomicFile::MoveAside(state.file);
    if (moved) {
        Log::Error(fmt::format("Preferences: {} {}; kept as {}; starting from defaults",
                               state.file.string(), parsed.problem, moved.path.string()));
    } else {
        // Saving over it would destroy what may still be rescued by hand, so
        // every save tries to move it aside again first.
        Log::Error(fmt::format("Preferences: {} {}; cannot move it aside ({}), so it is left in "
                               "place and not overwritten; starting from defaults",
                               state.file.string(), parsed.problem, moved.error));
    }
}

namespace {
// A run's preferences end with it: what is unsaved is saved, and the next
// runtime (the next test) starts from an empty store.
TeardownHook closeAtTeardown([] { Preferences::Close(); });
} // namespace

void Preferences::Close() {
    auto& state = S();
    if (!state.file.empty() && (state.dirty || state.unsaved)) {
        if (auto error = Save())
            Log::Error(fmt::format("Preferences: cannot save {} ({}); closing with the last "
                                   "changes unsaved",
                                   state.file.string(), *error));
    }
    ResetForTests();
}

void Preferences::ResetForTests() {
    S() = State{};
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    Refresh();
    const auto& entries = S().entries;
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    const auto* number = std::get_if<std::int32_t>(&it->second);
    return number ? *number : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    Refresh();
    const auto& entries = S().entries;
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
    Refresh();
    return S().entries.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Refresh();
    auto& state = S();
    auto it = state.entries.find(key);
    if (it == state.entries.end()) return;
    state.entries.erase(it);
    state.changes.keys.insert_or_assign(std::string(key), std::nullopt);
    state.dirty = true;
}

void Preferences::DeleteAll() {
    Refresh();
    auto& state = S();
    if (state.entries.empty()) return;
    state.entries.clear();
    state.changes = Changes{true, {}};
    state.dirty = true;
}

std::map<std::string, PreferenceValue> Preferences::Entries() {
    Refresh();
    const auto& entries = S().entries;
    return {entries.begin(), entries.end()};
}

void Preferences::FlushIfDirty() {
    auto& state = S();
    if (!state.dirty || state.file.empty()) return;
    if (auto error = Save()) {
        // The frame loop flushes every frame: one line per run of failures is
        // enough to tell that the progress is only in memory.
        if (!state.unsaved)
            Log::Error(fmt::format("Preferences: cannot save {} ({}); keeping the values in "
                                   "memory and trying again with the next change",
                                   state.file.string(), *error));
        state.unsaved = true;
    } else if (state.unsaved) {
        state.unsaved = false;
        Log::Debug(fmt::format("Preferences: saved {} again", state.file.string()));
    }
}

void Preferences::Atomically(const std::function<void()>& change) {
    auto& state = S();
    if (state.atomically || state.file.empty() || !state.lock || !state.lock->Usable()) {
        change();
        return;
    }
    FileLock::Held held = state.lock->Acquire();
    // Without the lock the change is still made and saved as any other;
    // that save says why it could not be had.
    if (!held) {
        change();
        return;
    }
    state.atomically = true;
    try {
        Refresh();
        change();
        FlushIfDirty();
    } catch (...) {
        state.atomically = false;
        throw;
    }
    state.atomically = false;
}

fs::path Preferences::FilePath() {
    return S().file;
}

int Preferences::SaveCount() {
    return S().saveCount;
}

} // namespace engine
