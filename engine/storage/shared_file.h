// engine/storage/shared_file.h: SharedFile, a file several processes may
// change at once (the preferences, the level book: the game beside the
// editor, two editors on one folder). The view is what the file held at the
// last read with this process's unsent changes on top; the changes are
// plain data. A save hands them to the writer thread, which under the file's
// FileLock reads what the file holds now, makes the changes on it and writes
// the result crash-safely, so nobody erases what another saved, and a change
// worked out from stored values uses the values stored then. Saves handed
// over while one waits join it. Another process's save is seen at the next
// look: once a frame (the lock file's write count tells, for one memory
// read), and at every look outside frames.
//
// A document type Doc tells what the file holds: Value (the file in memory,
// with the unsent changes), Changes (plain data); kShared (false: written
// whole, never merged), kMovesAsideDamaged (a file that does not parse at
// save time is moved aside, else the save is refused), kMissingIsEmpty (else
// a file missing at save time is what it held at the last read); and
//     optional<Value> Parse(text, fileName, string& problem);
//     string Text(const Value&);                    // may throw
//     Changes Take(Value& view);                    // the unsent ones, now sent
//     void Apply(const Changes&, Value&);
//     void Join(Changes& earlier, Changes&& later);
//     void Rebase(Value& view, Value fresh, const Changes& inFlight);
//     void GiveBack(Value& view, const Changes& failed);
//
// Every member belongs to the frame thread. The writer touches only the
// Shelf, and never logs: the owner words a save's outcome.
#pragma once

#include "engine/storage/atomic_file.h"
#include "engine/storage/file_lock.h"
#include "engine/storage/write_behind.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What a save ran into, for the owner to word.
enum class SaveFault { None, Lock, Unreadable, Damaged, MoveAside, Text, Write };

// The frame thread's look for other processes' writes, and the lock both
// threads take; the parts of a shared file that know nothing of its contents.
class SharedFileLook {
public:
    // Whether a look made now may be skipped: one was made in this frame.
    static bool LookedThisFrame(long long& lookedFrame);
    // Takes the lock for a save (a lock file that could not be opened is
    // tried again: the folder may be back) and clears what crashed saves left.
    static FileLock::Held AcquireForSave(std::unique_ptr<FileLock>& lock,
                                         const std::filesystem::path& path);
    static int NewTicket();
};

template <class Doc>
class SharedFile {
public:
    using Value = typename Doc::Value;
    using Changes = typename Doc::Changes;

    // `path`: where saves go, and whose lock is shared.
    SharedFile(std::filesystem::path path, std::size_t maxBytes)
        : _path(std::move(path)), _maxBytes(maxBytes) {
        _shelf->path = _path;
        _shelf->maxBytes = maxBytes;
        if constexpr (Doc::kShared) {
            _lock = std::make_unique<FileLock>(_path);
            _seenWrites = _lock->Writes();
        }
    }
    ~SharedFile() { WriteBehind::Drain(); }
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // How a read of the file went (Unchanged: a look found no news).
    enum class Read { Read, Missing, Unreadable, Damaged, Unchanged };
    // The first read (from `from`: the path, or the file this one copies),
    // under the lock, so no other process is halfway through a save
    // meanwhile, after clearing what crashed saves left. Without the lock
    // reading is still safe, and saving will say why. `problem` says why
    // it is Unreadable (the read's error) or Damaged (the parse's).
    Read Open(const std::filesystem::path& from, std::string& problem) {
        std::optional<FileLock::Held> held;
        if (_lock) {
            held.emplace(_lock->Acquire());
            if (*held) AtomicFile::RemoveLeftovers(_path);
            _seenWrites = _lock->Writes();
            _lock->TakeRenewed();
        }
        auto [read, value] = ReadFile(from, problem);
        _view = value ? std::move(*value) : Value{};
        _shelf->lastRead = _view; // what a save falls back on, as Doc says
        return read;
    }

    Value& View() { return _view; }
    // A change was recorded in the view: the next HandOver sends it.
    void MarkChanged() { _dirty = true; }
    bool Changed() const { return _dirty; }

    // Another process's save since the last look (at most one look a frame)
    // replaces the view, this process's changes staying on top: Read, or
    // why the file could not be read again, as Open says.
    Read LookForOthers(std::string& problem) {
        if (!_lock || SharedFileLook::LookedThisFrame(_lookedFrame)) return Read::Unchanged;
        const std::uint64_t writes = _lock->Writes();
        // A lock file opened anew (replaced meanwhile) tells nothing by its count.
        if (writes == _seenWrites && !_lock->TakeRenewed()) return Read::Unchanged;
        _seenWrites = writes;
        auto [read, fresh] = ReadFile(_path, problem);
        if (read == Read::Missing && !Doc::kMissingIsEmpty) return Read::Unchanged;
        if (read == Read::Missing) fresh = Value{};
        if (!fresh) return read;
        Doc::Rebase(_view, std::move(*fresh), InFlight());
        return Read::Read;
    }

    // Hands the unsent changes to the writer (`evenIfUnchanged`: a save
    // though nothing changed); the save's ticket (unique in the process),
    // 0 when nothing went.
    int HandOver(bool evenIfUnchanged) {
        if (!_dirty && !evenIfUnchanged) return 0;
        _dirty = false;
        Changes mine = Doc::Take(_view);
        const int ticket = SharedFileLook::NewTicket();
        ++_pending;
        bool post = false;
        {
            std::lock_guard lock(_shelf->mutex);
            Doc::Join(_shelf->queued, std::move(mine));
            _shelf->queuedTickets.push_back(ticket);
            post = !std::exchange(_shelf->jobPosted, true);
        }
        if (post) WriteBehind::Post([shelf = _shelf] { Job(*shelf); });
        return ticket;
    }

    // One finished save, as the owner hears of it.
    struct Outcome {
        bool ok = false;
        SaveFault fault = SaveFault::None;
        std::string detail;                              // why, when it failed
        std::optional<std::filesystem::path> movedAside; // the damaged file's new name
        std::uint64_t writes = 0;
        std::optional<Value> written; // what the file holds now, when it saved
        std::vector<int> tickets;
        Changes changes; // what it took
    };
    // Takes the saves the writer finished (cheap when there are none): the
    // view follows what each wrote; `heard` gets each outcome, in order.
    template <class Heard>
    void Collect(Heard&& heard) {
        if (!_shelf->hasFinished.load(std::memory_order_acquire)) return;
        std::vector<Outcome> finished;
        {
            std::lock_guard lock(_shelf->mutex);
            finished.swap(_shelf->finished);
            _shelf->hasFinished.store(false, std::memory_order_relaxed);
        }
        for (Outcome& outcome : finished) {
            _pending -= static_cast<int>(outcome.tickets.size());
            if (!outcome.ok) {
                Doc::GiveBack(_view, outcome.changes);
                heard(outcome);
                continue;
            }
            // A lock that could not be opened at the start may open now
            // that saving works.
            if (_lock && !_lock->Usable()) _lock = std::make_unique<FileLock>(_path);
            // (A write older than the last look is news already had.)
            if (Doc::kShared && outcome.written && outcome.writes >= _seenWrites) {
                _seenWrites = outcome.writes;
                Doc::Rebase(_view, std::move(*outcome.written), InFlight());
            }
            outcome.written.reset();
            heard(outcome);
        }
    }
    // Whether a save handed over has not been collected yet.
    bool Saving() const { return _pending > 0; }
    int SaveCount() const { return _shelf->jobs.load(std::memory_order_relaxed); }

private:
    // What the frame thread and the writer share; `mutex` guards every field
    // but the writer's own.
    struct Shelf {
        std::mutex mutex;
        Changes queued; // handed over, not yet taken by a job
        std::vector<int> queuedTickets;
        bool jobPosted = false; // a job is posted that has not yet taken `queued`
        Changes taking;         // what the running job saves
        std::vector<Outcome> finished;
        std::atomic<bool> hasFinished{false};
        std::atomic<int> jobs{0};
        // The writer's own (and Start's, before any save).
        Value lastRead; // what the file held at the last good read or write
        std::filesystem::path path;
        std::size_t maxBytes = 0;
        std::unique_ptr<FileLock> lock; // another descriptor than the frame thread's
    };

    std::pair<Read, std::optional<Value>> ReadFile(const std::filesystem::path& from,
                                                   std::string& problem) {
        FileContents now = AtomicFile::Read(from, _maxBytes);
        if (now.status == ReadStatus::Missing) return {Read::Missing, std::nullopt};
        if (now.status == ReadStatus::Failed) {
            problem = now.error;
            return {Read::Unreadable, std::nullopt};
        }
        std::optional<Value> value = Doc::Parse(now.bytes, from.string(), problem);
        return {value ? Read::Read : Read::Damaged, std::move(value)};
    }

    Changes InFlight() {
        std::lock_guard lock(_shelf->mutex);
        Changes all = _shelf->taking;
        Doc::Join(all, Changes(_shelf->queued));
        return all;
    }

    // The writer's job: takes everything handed over so far and saves it. A
    // save that fails puts what it took back in front of what came since, so
    // the next save makes it again and the order of the changes stays.
    static void Job(Shelf& shelf) {
        std::vector<int> tickets;
        {
            std::lock_guard lock(shelf.mutex);
            shelf.taking = std::move(shelf.queued);
            shelf.queued = Changes{};
            tickets = std::move(shelf.queuedTickets);
            shelf.queuedTickets.clear();
            shelf.jobPosted = false;
        }
        shelf.jobs.fetch_add(1, std::memory_order_relaxed);
        Outcome outcome = Save(shelf, shelf.taking);
        outcome.tickets = std::move(tickets);
        std::lock_guard lock(shelf.mutex);
        if (!outcome.ok) {
            outcome.changes = shelf.taking;
            Doc::Join(shelf.taking, std::move(shelf.queued));
            shelf.queued = std::move(shelf.taking);
        }
        shelf.taking = Changes{};
        shelf.finished.push_back(std::move(outcome));
        shelf.hasFinished.store(true, std::memory_order_release);
    }

    // Under the file's lock: `changes` made on what the file holds now, and
    // the result written back.
    static Outcome Save(Shelf& shelf, const Changes& changes) {
        Outcome outcome;
        Value base{};
        if constexpr (!Doc::kShared) base = shelf.lastRead;
        auto fail = [&](SaveFault fault, std::string detail) {
            outcome.fault = fault;
            outcome.detail = std::move(detail);
            return std::move(outcome);
        };
        std::optional<FileLock::Held> held;
        if constexpr (Doc::kShared) {
            held.emplace(SharedFileLook::AcquireForSave(shelf.lock, shelf.path));
            if (!*held) return fail(SaveFault::Lock, held->Error());
            FileContents now = AtomicFile::Read(shelf.path, shelf.maxBytes);
            std::string problem;
            std::optional<Value> parsed;
            SaveFault fault = SaveFault::Damaged;
            if (now.status == ReadStatus::Ok) {
                parsed = Doc::Parse(now.bytes, shelf.path.string(), problem);
            } else if (now.status == ReadStatus::Missing) {
                parsed = Doc::kMissingIsEmpty ? Value{} : shelf.lastRead;
            } else {
                fault = SaveFault::Unreadable;
                problem = now.error;
            }
            if (parsed) {
                base = std::move(*parsed);
            } else if (!Doc::kMovesAsideDamaged) {
                return fail(fault, problem);
            } else {
                FileResult moved = AtomicFile::MoveAside(shelf.path);
                if (!moved) return fail(SaveFault::MoveAside, moved.error);
                outcome.movedAside = moved.path;
                base = shelf.lastRead;
            }
        }
        Doc::Apply(changes, base);
        std::string text;
        try {
            text = Doc::Text(base);
        } catch (const std::exception& error) {
            return fail(SaveFault::Text, error.what());
        }
        FileResult written = AtomicFile::Write(shelf.path, text);
        if (!written) return fail(SaveFault::Write, written.error);
        if constexpr (Doc::kShared) outcome.writes = shelf.lock->MarkWritten();
        shelf.lastRead = base;
        outcome.ok = true;
        outcome.written = std::move(base);
        return outcome;
    }

    std::filesystem::path _path;
    std::size_t _maxBytes;
    Value _view{};
    bool _dirty = false;
    std::unique_ptr<FileLock> _lock; // the frame thread's: its count is looked at
    std::uint64_t _seenWrites = 0;   // the count when the file was last read
    long long _lookedFrame = -1;
    int _pending = 0; // saves handed over and not yet collected
    std::shared_ptr<Shelf> _shelf = std::make_shared<Shelf>();
};

} // namespace engine
