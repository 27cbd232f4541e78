#include "engine/storage/assets.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/write_behind.h"

#include <fmt/format.h>
#include <map>

namespace engine {

namespace fs = std::filesystem;

struct Assets::Registry {
    fs::path folder;
    fs::path saveFolder;
    std::map<std::string, std::unique_ptr<Holder>> loaded;
    int nextTicket = 1;
    std::map<int, SaveState> outcomes;
    std::map<int, std::string> errors; // the error line of each failed save
};

Assets::Registry& Assets::R() {
    static Registry registry;
    return registry;
}

void Assets::SetFolder(const fs::path& folder) {
    R().folder = folder;
}

fs::path Assets::Folder() {
    return R().folder;
}

void Assets::SetSaveFolder(const fs::path& folder) {
    R().saveFolder = folder;
}

fs::path Assets::PathOf(const std::string& name) {
    const fs::path saved = SavePathOf(name);
    std::error_code error;
    if (!R().saveFolder.empty() && fs::exists(saved, error)) return saved;
    return R().folder / (name + ".json");
}

fs::path Assets::SavePathOf(const std::string& name) {
    const fs::path& folder = R().saveFolder.empty() ? R().folder : R().saveFolder;
    return folder / (name + ".json");
}

bool Assets::IsDamaged(const std::string& name) {
    const Holder* found = Find(name);
    return found && found->damaged;
}

std::string Assets::DamageReason(const std::string& name) {
    const Holder* found = Find(name);
    return found && found->damaged ? found->damage : std::string();
}

void Assets::Reset() {
    // The saves in flight land (and are reported) before everything is
    // forgotten, never in the next run's time.
    FinishSaves();
    R() = Registry{};
}

namespace {
// A run's saves end with it: quitting waits for the disk.
TeardownHook finishSavesAtTeardown([] { Assets::FinishSaves(); });
} // namespace

Assets::Holder* Assets::Find(const std::string& name) {
    auto& loaded = R().loaded;
    auto it = loaded.find(name);
    return it == loaded.end() ? nullptr : it->second.get();
}

Assets::Holder& Assets::Keep(const std::string& name, std::unique_ptr<Holder> holder) {
    // A FromJsonText that loads another asset may have added entries, never
    // this one: the name is only kept once its own load is done.
    return *R().loaded.emplace(name, std::move(holder)).first->second;
}

Assets::Text Assets::ReadText(const std::string& name) {
    const fs::path path = PathOf(name);
    FileContents contents = AtomicFile::Read(path, kMaxFileBytes);
    switch (contents.status) {
    case ReadStatus::Ok:
        return Text{Source::Text, std::move(contents.bytes)};
    case ReadStatus::Missing:
        Log::Error(fmt::format("Assets: {} is missing; using the defaults of \"{}\"", path.string(),
                               name));
        return Text{Source::Missing, {}};
    case ReadStatus::Failed:
        break;
    }
    Log::Error(fmt::format("Assets: {} cannot be read ({}); using the defaults of \"{}\", and the "
                           "file will not be overwritten",
                           path.string(), contents.error, name));
    return Text{Source::Unreadable,
                fmt::format("{}: cannot be read ({})", path.string(), contents.error)};
}

void Assets::ReportParseFailure(const std::string& name, const std::exception& error) {
    Log::Error(fmt::format("Assets: {}; using the defaults of \"{}\", and the file will not be "
                           "overwritten",
                           error.what(), name));
}

void Assets::Share(const std::string& name, Holder& holder) {
    const fs::path path = SavePathOf(name);
    holder.lock = std::make_unique<FileLock>(path);
    // Read from here on: a save by another process after this moment is
    // seen at the next Load.
    holder.seenWrites = holder.lock->Writes();
    if (FileLock::Held held = holder.lock->Acquire()) AtomicFile::RemoveLeftovers(path);
}

void Assets::RefreshIfChanged(const std::string& name, Holder& holder) {
    // While a save is in flight the loaded value holds edits the file may
    // not have yet; the save's outcome brings the file's news in instead.
    if (!holder.saving.empty()) return;
    const std::uint64_t writes = holder.lock->Writes();
    if (writes == holder.seenWrites) return;
    holder.seenWrites = writes;
    const fs::path path = PathOf(name);
    FileContents contents = AtomicFile::Read(path, kMaxFileBytes);
    if (contents.status != ReadStatus::Ok) {
        Log::Error(fmt::format("Assets: {} cannot be read after another process saved it ({}); "
                               "keeping \"{}\" as this process knows it",
                               path.string(), contents.error, name));
        return;
    }
    try {
        holder.Rebase(contents.bytes, path.string());
    } catch (const std::exception& error) {
        holder.DropPending();
        Log::Error(fmt::format("Assets: {} after another process saved it; keeping \"{}\" as "
                               "this process knows it",
                               error.what(), name));
        return;
    }
    holder.Commit();
    // Whatever made the first read fail, the file holds a whole asset now.
    holder.damaged = false;
    holder.damage.clear();
}

void Assets::RunSave(WriterSide& side, SaveWork& work) {
    const fs::path& path = side.path;
    auto fail = [&](std::string line) { work.error = std::move(line); };
    std::optional<FileLock::Held> held;
    std::optional<std::string> file;
    if (side.shared) {
        // A lock file that could not be made (the folder was not writable)
        // is tried again: the folder may be back.
        if (!side.lock || !side.lock->Usable()) side.lock = std::make_unique<FileLock>(path);
        held.emplace(side.lock->Acquire());
        if (!*held)
            return fail(fmt::format("Assets: cannot save {} ({})", path.string(), held->Error()));
        AtomicFile::RemoveLeftovers(path);
        FileContents now = AtomicFile::Read(path, kMaxFileBytes);
        if (now.status == ReadStatus::Failed)
            return fail(fmt::format("Assets: not saving \"{}\": {} cannot be read now ({}), and "
                                    "saving would replace what is still in it",
                                    side.name, path.string(), now.error));
        if (now.status == ReadStatus::Ok) file = std::move(now.bytes);
        try {
            work.Rebase(file, path.string());
        } catch (const std::exception& error) {
            return fail(fmt::format("Assets: not saving \"{}\": {} now, and saving would replace "
                                    "what is still in it",
                                    side.name, error.what()));
        }
    }
    std::string text;
    try {
        text = work.Text();
    } catch (const std::exception& error) {
        return fail(fmt::format("Assets: cannot save \"{}\": {}", side.name, error.what()));
    }
    FileResult written = AtomicFile::Write(path, text);
    if (!written)
        return fail(fmt::format("Assets: cannot save {} ({})", path.string(), written.error));
    if (side.shared) work.writes = side.lock->MarkWritten();
    work.ok = true;
}

int Assets::SaveHolder(const std::string& name, Holder& holder) {
    const fs::path path = SavePathOf(name);
    if (holder.damaged) {
        Log::Error(fmt::format("Assets: not saving \"{}\": {} could not be read when it was "
                               "loaded, and saving would replace what is still in it",
                               name, PathOf(name).string()));
        return 0;
    }
    if (!holder.writer || holder.writer->path != path) {
        holder.writer = std::make_shared<WriterSide>();
        holder.writer->name = name;
        holder.writer->path = path;
        holder.writer->shared = holder.lock != nullptr;
    }
    std::shared_ptr<SaveWork> work = holder.HandOver();
    work->ticket = R().nextTicket++;
    R().outcomes[work->ticket] = SaveState::Pending;
    holder.saving.push_back(work);
    WriteBehind::Post([side = holder.writer, work] {
        RunSave(*side, *work);
        work->done.store(true, std::memory_order_release);
    });
    // Without a writer thread the save is done already.
    Collect(holder);
    return work->ticket;
}

void Assets::Collect(Holder& holder) {
    while (!holder.saving.empty() && holder.saving.front()->done.load(std::memory_order_acquire)) {
        std::shared_ptr<SaveWork> work = std::move(holder.saving.front());
        holder.saving.erase(holder.saving.begin());
        const bool latest = holder.saving.empty();
        if (!work->ok) Log::Error(work->error);
        holder.Finished(*work, latest);
        if (work->ok && latest && holder.lock) {
            holder.seenWrites = work->writes;
            // Whatever made the first read fail, the file holds a whole asset now.
            holder.damaged = false;
            holder.damage.clear();
        }
        R().outcomes[work->ticket] = work->ok ? SaveState::Saved : SaveState::Failed;
        if (!work->ok) R().errors[work->ticket] = work->error;
    }
}

void Assets::CollectSaves() {
    for (auto& [name, holder] : R().loaded)
        if (!holder->saving.empty()) Collect(*holder);
}

void Assets::FinishSaves() {
    WriteBehind::Drain();
    CollectSaves();
}

Assets::SaveState Assets::SaveResult(int ticket) {
    CollectSaves();
    const auto& outcomes = R().outcomes;
    auto it = outcomes.find(ticket);
    return it == outcomes.end() ? SaveState::Failed : it->second;
}

std::string Assets::SaveError(int ticket) {
    CollectSaves();
    auto it = R().errors.find(ticket);
    return it == R().errors.end() ? std::string() : it->second;
}

} // namespace engine
