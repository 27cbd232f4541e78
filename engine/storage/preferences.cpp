#include "engine/storage/preferences.h"

#include "engine/core/runtime.h"

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/file_lock.h"
#include "engine/storage/preferences_text.h"
#include "engine/storage/write_behind.h"

#include <atomic>
#include <fmt/format.h>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

using Entries = PreferenceEntries;

// A step of reads and writes made as one under the file's lock
// (Preferences::Atomically). It is made again wherever its result is worked
// out: on this process's view at once, and by the writer on what the file
// holds at the moment of the save.
using Step = std::function<void()>;

// The entries a step reads and writes while it runs, on the thread running
// it; none outside steps. Each thread has its own, so the frame thread and
// the writer may each run a copy of a step at the same time.
thread_local Entries* stepEntries = nullptr;

void RunStep(const Step& step, Entries& entries) {
    Entries* outer = stepEntries;
    stepEntries = &entries;
    try {
        step();
    } catch (...) {
        stepEntries = outer;
        throw;
    }
    stepEntries = outer;
}

// What this process changed since its last save, in the order it was made:
// batches of new values of keys (none: deleted) and steps, after deleting
// everything when `clearedAll`. A save applies exactly this onto what is on
// disk at that moment, so the keys another process wrote meanwhile survive
// and a step works from the values stored then.
struct Changes {
    using Keys = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;
    struct Part {
        Keys keys;
        Step step; // when set, `keys` is empty
    };
    bool clearedAll = false;
    std::vector<Part> parts;

    void Set(std::string_view key, std::optional<PreferenceValue> value) {
        if (parts.empty() || parts.back().step) parts.emplace_back();
        parts.back().keys.insert_or_assign(std::string(key), std::move(value));
    }
    void Add(Step step) { parts.push_back(Part{{}, std::move(step)}); }
    void ClearAll() {
        clearedAll = true;
        parts.clear();
    }

    void ApplyTo(Entries& entries) const {
        if (clearedAll) entries.clear();
        for (const Part& part : parts) {
            if (part.step) {
                RunStep(part.step, entries);
                continue;
            }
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
            if (part.step || parts.empty() || parts.back().step) {
                parts.push_back(std::move(part));
                continue;
            }
            for (auto& [key, value] : part.keys)
                parts.back().keys.insert_or_assign(key, std::move(value));
        }
    }
};

// How one save by the writer ended, for the frame thread to take.
struct SaveOutcome {
    std::optional<Entries> written; // what the file holds now; none: the save failed
    std::uint64_t writes = 0;       // the lock's write count it left
    std::string error;
    std::vector<std::string> errorLines; // for the frame thread's log
};

// What the frame thread and the writer share; `mutex` guards every field
// but the writer's own. The frame thread hands each frame's changes over
// into `queued`; the writer's job takes them as `taking`, saves them, and
// leaves its outcome in `finished`. A save that fails puts what it took back
// in front of `queued`, so nothing handed over is lost and the order of the
// changes stays.
struct Shelf {
    std::mutex mutex;
    Changes queued;
    Changes taking;
    bool jobPosted = false; // a job is posted that has not yet taken `queued`
    std::vector<SaveOutcome> finished;
    std::atomic<bool> hasFinished{false}; // lets a read skip the mutex
    std::atomic<int> saveCount{0};

    // The writer's own: only jobs touch these, and jobs run one at a time.
    fs::path file;
    std::unique_ptr<FileLock> lock; // another descriptor than the frame thread's
    Entries lastRead;               // what the file held at the last good read
};

// The frame thread's own.
struct State {
    Entries entries; // the file as last read, with every change not yet saved on top
    Changes changes; // since the last hand-over to the writer
    fs::path file;   // empty until Open
    std::unique_ptr<FileLock> lock;
    std::uint64_t seenWrites = 0; // the lock's write count when the file was last read
    bool dirty = false;           // changed since the last hand-over
    bool unsaved = false;         // the last save attempt failed
    bool reloadFailed = false;    // the last look at another process's write failed
    std::shared_ptr<Shelf> shelf = std::make_shared<Shelf>();
};

State& S() {
    static State state;
    return state;
}

void Refresh();

// What the reads answer from: inside a step the entries it runs on, else
// this process's view, brought up to date first.
const Entries& Current() {
    if (stepEntries) return *stepEntries;
    Refresh();
    return S().entries;
}

void Store(std::string_view key, PreferenceValue value) {
    // A step's writes are its own: the step itself is what is saved.
    if (stepEntries) {
        stepEntries->insert_or_assign(std::string(key), std::move(value));
        return;
    }
    Refresh();
    auto& state = S();
    auto it = state.entries.find(key);
    if (it == state.entries.end()) {
        state.entries.emplace(std::string(key), value);
    } else {
        if (it->second == value) return;
        it->second = value;
    }
    state.changes.Set(key, std::move(value));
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

using Parsed = PreferencesText;

Parsed Fail(std::string problem) {
    return Parsed{std::nullopt, std::move(problem)};
}

// The whole of a save, on the writer thread, and nothing of the frame
// thread's state: under the file's lock, `changes` are applied onto what the
// file holds now and the result is written back. What the file held at the
// last good read stands in for a file that cannot be read, once that file is
// moved aside.
SaveOutcome MergeAndWrite(Shelf& shelf, const Changes& changes) {
    // A lock file that could not be made (the folder was not writable) is
    // tried again: the folder may be back.
    if (!shelf.lock || !shelf.lock->Usable()) shelf.lock = std::make_unique<FileLock>(shelf.file);
    FileLock::Held held = shelf.lock->Acquire();
    if (!held) return SaveOutcome{std::nullopt, 0, held.Error(), {}};

    SaveOutcome outcome;
    Entries base;
    FileContents now = AtomicFile::Read(shelf.file, Preferences::kMaxFileBytes);
    Parsed parsed = now.status == ReadStatus::Ok       ? Parsed::Read(now.bytes)
                    : now.status == ReadStatus::Failed ? Fail("cannot be read")
                                                       : Parsed{Entries{}, {}};
    if (parsed.entries) {
        base = std::move(*parsed.entries);
    } else {
        FileResult moved = AtomicFile::MoveAside(shelf.file);
        if (!moved)
            return SaveOutcome{
                std::nullopt,
                0,
                fmt::format("the unreadable file there cannot be moved aside: {}", moved.error),
                {}};
        outcome.errorLines.push_back(fmt::format("Preferences: kept the unreadable {} as {}",
                                                 shelf.file.string(), moved.path.string()));
        base = shelf.lastRead;
    }
    try {
        changes.ApplyTo(base);
    } catch (const std::exception& error) {
        outcome.error = fmt::format("a step of changes failed: {}", error.what());
        return outcome;
    }
    FileResult written = AtomicFile::Write(shelf.file, Serialize(base));
    if (!written) {
        outcome.error = written.error;
        return outcome;
    }
    shelf.lastRead = base;
    outcome.writes = shelf.lock->MarkWritten();
    outcome.written = std::move(base);
    return outcome;
}

// The writer's job: takes everything handed over so far and saves it.
void SaveJob(const std::shared_ptr<Shelf>& shelf) {
    {
        std::lock_guard lock(shelf->mutex);
        shelf->taking = std::move(shelf->queued);
        shelf->queued = Changes{};
        shelf->jobPosted = false;
    }
    shelf->saveCount.fetch_add(1, std::memory_order_relaxed);
    SaveOutcome outcome = MergeAndWrite(*shelf, shelf->taking);
    std::lock_guard lock(shelf->mutex);
    if (!outcome.written) {
        shelf->taking.Then(std::move(shelf->queued));
        shelf->queued = std::move(shelf->taking);
    }
    shelf->taking = Changes{};
    shelf->finished.push_back(std::move(outcome));
    shelf->hasFinished.store(true, std::memory_order_release);
}

// Hands the changes of this frame to the writer. `evenIfClean`: one more
// attempt at what a failed save put back, with no new change.
void HandOver(bool evenIfClean) {
    auto& state = S();
    if (state.file.empty() || !(state.dirty || evenIfClean)) return;
    state.dirty = false;
    {
        std::lock_guard lock(state.shelf->mutex);
        state.shelf->queued.Then(std::move(state.changes));
        // Later changes coalesce into the job already waiting.
        if (state.shelf->jobPosted) {
            state.changes = Changes{};
            return;
        }
        state.shelf->jobPosted = true;
    }
    state.changes = Changes{};
    WriteBehind::Post([shelf = state.shelf] { SaveJob(shelf); });
}

// The frame thread's side of a finished save: its new view of the file is
// what was written, with every change not yet saved on top; its errors go to
// the log. Answers the error of the last save taken, if it failed.
std::optional<std::string> TakeFinished(bool reportFailure = true) {
    auto& state = S();
    if (!state.shelf->hasFinished.load(std::memory_order_acquire)) return std::nullopt;
    std::vector<SaveOutcome> finished;
    Changes notSaved;
    {
        std::lock_guard lock(state.shelf->mutex);
        finished.swap(state.shelf->finished);
        state.shelf->hasFinished.store(false, std::memory_order_relaxed);
        notSaved = state.shelf->taking;
        notSaved.Then(Changes(state.shelf->queued));
    }
    notSaved.Then(Changes(state.changes));
    std::optional<std::string> lastError;
    for (SaveOutcome& outcome : finished) {
        for (const std::string& line : outcome.errorLines)
            Log::Error(line);
        if (!outcome.written) {
            // The frame loop saves every frame: one line per run of failures
            // is enough to tell that the progress is only in memory.
            if (!state.unsaved && reportFailure)
                Log::Error(fmt::format("Preferences: cannot save {} ({}); keeping the values in "
                                       "memory and trying again with the next change",
                                       state.file.string(), outcome.error));
            state.unsaved = true;
            lastError = outcome.error;
            continue;
        }
        lastError.reset();
        if (state.unsaved) {
            state.unsaved = false;
            Log::Debug(fmt::format("Preferences: saved {} again", state.file.string()));
        }
        if (outcome.writes < state.seenWrites) continue; // a newer look is in hand
        state.seenWrites = outcome.writes;
        notSaved.ApplyTo(*outcome.written);
        state.entries = std::move(*outcome.written);
    }
    // A lock that could not be opened at the start may open now that saving works.
    if (!lastError && state.lock && !state.lock->Usable())
        state.lock = std::make_unique<FileLock>(state.file);
    return lastError;
}

// Waits for the writer, then takes what it finished.
std::optional<std::string> Settle(bool reportFailure = true) {
    WriteBehind::Drain();
    return TakeFinished(reportFailure);
}

// Another process's save since the last look replaces what this one knows of
// the file; its own unsaved changes stay on top.
void Refresh() {
    TakeFinished();
    auto& state = S();
    if (!state.lock) return;
    const std::uint64_t writes = state.lock->Writes();
    if (writes == state.seenWrites) return;
    state.seenWrites = writes;
    FileContents now = AtomicFile::Read(state.file, Preferences::kMaxFileBytes);
    Parsed parsed = now.status == ReadStatus::Ok ? Parsed::Read(now.bytes)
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
    {
        std::lock_guard lock(state.shelf->mutex);
        state.shelf->taking.ApplyTo(*parsed.entries);
        state.shelf->queued.ApplyTo(*parsed.entries);
    }
    state.changes.ApplyTo(*parsed.entries);
    state.entries = std::move(*parsed.entries);
}

} // namespace

void Preferences::Open(const fs::path& folder) {
    Close();
    auto& state = S();
    state.file = folder / kFileName;
    state.shelf->file = state.file;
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
                        : Parsed::Read(contents.bytes);
    if (parsed.entries) {
        state.entries = std::move(*parsed.entries);
        state.shelf->lastRead = state.entries;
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
    if (!state.file.empty()) {
        // What the writer has in hand is finished (and reported) first; then
        // one last attempt at whatever is not saved.
        Settle();
        if (state.dirty || state.unsaved) {
            HandOver(true);
            if (auto error = Settle(false))
                Log::Error(fmt::format("Preferences: cannot save {} ({}); closing with the last "
                                       "changes unsaved",
                                       state.file.string(), *error));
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
    const auto& entries = Current();
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    const auto* number = std::get_if<std::int32_t>(&it->second);
    return number ? *number : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const auto& entries = Current();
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
    return Current().contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    if (stepEntries) {
        if (auto it = stepEntries->find(key); it != stepEntries->end()) stepEntries->erase(it);
        return;
    }
    Refresh();
    auto& state = S();
    auto it = state.entries.find(key);
    if (it == state.entries.end()) return;
    state.entries.erase(it);
    state.changes.Set(key, std::nullopt);
    state.dirty = true;
}

void Preferences::DeleteAll() {
    if (stepEntries) {
        stepEntries->clear();
        return;
    }
    Refresh();
    auto& state = S();
    if (state.entries.empty()) return;
    state.entries.clear();
    state.changes.ClearAll();
    state.dirty = true;
}

std::map<std::string, PreferenceValue> Preferences::Entries() {
    const auto& entries = Current();
    return {entries.begin(), entries.end()};
}

void Preferences::Atomically(const std::function<void()>& change) {
    // Inside a step, a step is part of it.
    if (stepEntries) {
        change();
        return;
    }
    // Made at once on this process's view, so the game reads its result
    // now; saved as the step itself, which the writer makes again under the
    // file's lock on what the file holds then, so no other process's save
    // comes between the values it reads and the ones it writes.
    Refresh();
    auto& state = S();
    RunStep(change, state.entries);
    state.changes.Add(change);
    state.dirty = true;
}

void Preferences::SaveInBackground() {
    TakeFinished();
    HandOver(false);
}

void Preferences::FlushIfDirty() {
    HandOver(false);
    Settle();
}

fs::path Preferences::FilePath() {
    return S().file;
}

int Preferences::SaveCount() {
    return S().shelf->saveCount.load(std::memory_order_relaxed);
}

} // namespace engine
