#include "engine/storage/preferences.h"

#include "engine/core/runtime.h"

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"

#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

namespace fs = std::filesystem;

namespace {

using Entries = std::map<std::string, PreferenceValue, std::less<>>;

struct State {
    Entries entries;
    fs::path file;               // empty until Open
    bool dirty = false;          // changed since the last save attempt
    bool unsaved = false;        // the last save attempt failed
    bool damagedInPlace = false; // an unreadable file could not be moved aside yet
    int saveCount = 0;
};

State& S() {
    static State state;
    return state;
}

void Store(std::string_view key, PreferenceValue value) {
    auto& state = S();
    auto it = state.entries.find(key);
    if (it == state.entries.end()) {
        state.entries.emplace(std::string(key), std::move(value));
    } else {
        if (it->second == value) return;
        it->second = std::move(value);
    }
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

// Writes the entries; answers why when that fails.
std::optional<std::string> Save() {
    auto& state = S();
    state.dirty = false;
    ++state.saveCount;
    if (state.damagedInPlace) {
        FileResult moved = AtomicFile::MoveAside(state.file);
        if (!moved)
            return fmt::format("the unreadable file there cannot be moved aside: {}", moved.error);
        state.damagedInPlace = false;
        Log::Error(fmt::format("Preferences: kept the unreadable {} as {}", state.file.string(),
                               moved.path.string()));
    }
    FileResult written = AtomicFile::Write(state.file, Serialize(state.entries));
    if (!written) return written.error;
    return std::nullopt;
}

} // namespace

void Preferences::Open(const fs::path& folder) {
    Close();
    auto& state = S();
    state.file = folder / kFileName;
    AtomicFile::RemoveLeftovers(state.file);

    FileContents contents = AtomicFile::Read(state.file);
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
        // the next save tries to move it aside again first.
        state.damagedInPlace = true;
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
    const auto& entries = S().entries;
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    const auto* number = std::get_if<std::int32_t>(&it->second);
    return number ? *number : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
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
    return S().entries.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    auto& state = S();
    auto it = state.entries.find(key);
    if (it == state.entries.end()) return;
    state.entries.erase(it);
    state.dirty = true;
}

void Preferences::DeleteAll() {
    auto& state = S();
    if (state.entries.empty()) return;
    state.entries.clear();
    state.dirty = true;
}

std::map<std::string, PreferenceValue> Preferences::Entries() {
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

fs::path Preferences::FilePath() {
    return S().file;
}

int Preferences::SaveCount() {
    return S().saveCount;
}

} // namespace engine
