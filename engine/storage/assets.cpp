/*
 * Holds the one registry behind Assets: the folders, a holder per loaded name, and the outcome and
 * error line of each save ticket. SaveHolder marks a ticket Pending, and the holder's Collect
 * later passes the result to Heard, which turns it into Saved or Failed. Results finished in the
 * background show up only when something collects, which is why the ticket queries do so first.
 * Nothing here takes a lock, so the calls must stay on one thread.
 */
#include "engine/storage/assets.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <fmt/format.h>
#include <map>

namespace engine {

namespace fs = std::filesystem;

struct Assets::Registry {
    fs::path folder;
    fs::path saveFolder;
    // Holders live behind pointers, so the references Load hands out stay valid while more names
    // are added.
    std::map<std::string, std::unique_ptr<Holder>> loaded;
    std::map<int, SaveState> outcomes;
    std::map<int, std::string> errors; // the error line of each failed save
};

Assets::Registry& Assets::R() {
    // Built on first use, so code that runs during static initialization finds it ready.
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
    // The error_code overload does not throw; if the check fails, the name is read from the
    // shipped folder.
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
    // Destroys the holders, so references obtained from Load dangle afterwards. Both folders
    // become empty as well and have to be set again.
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

void Assets::Opened(const std::string& name, Holder& holder, bool missing, bool unreadable,
                    std::string problem) {
    const std::string path = PathOf(name).string();
    // Returns before the holder is marked damaged: there is no data to lose, so a later save may
    // create the file.
    if (missing)
        return Log::Error(
            fmt::format("Assets: {} is missing; using the defaults of \"{}\"", path, name));
    if (unreadable) {
        Log::Error(fmt::format("Assets: {} cannot be read ({}); using the defaults of \"{}\", and "
                               "the file will not be overwritten",
                               path, problem, name));
        // A parse message names the file already, but a read error does not, so the path is added
        // for DamageReason.
        problem = fmt::format("{}: cannot be read ({})", path, problem);
    } else {
        Log::Error(fmt::format("Assets: {}; using the defaults of \"{}\", and the file will not be "
                               "overwritten",
                               problem, name));
    }
    holder.damaged = true;
    holder.damage = std::move(problem);
}

// Only logs. The holder is not marked damaged, since its object is kept as it was.
void Assets::ReportReloadFailure(const std::string& name, const fs::path& path, bool unreadable,
                                 const std::string& problem) {
    Log::Error(fmt::format(
        "Assets: {} after another process saved it; keeping \"{}\" as this "
        "process knows it",
        unreadable ? fmt::format("{} cannot be read ({})", path.string(), problem) : problem,
        name));
}

void Assets::Heard(const std::string& name, const fs::path& path, bool ok, SaveFault fault,
                   const std::string& detail, const std::vector<int>& tickets) {
    // One outcome can answer several tickets: a failure for tickets 4 and 5 marks both Failed and
    // gives both the same line, logged once.
    for (int ticket : tickets)
        R().outcomes[ticket] = ok ? SaveState::Saved : SaveState::Failed;
    if (ok) return;
    std::string line;
    switch (fault) {
    case SaveFault::Unreadable:
        line = fmt::format("Assets: not saving \"{}\": {} cannot be read now ({}), and saving "
                           "would replace what is still in it",
                           name, path.string(), detail);
        break;
    case SaveFault::Damaged:
        line = fmt::format("Assets: not saving \"{}\": {} now, and saving would replace what is "
                           "still in it",
                           name, detail);
        break;
    case SaveFault::Text:
        line = fmt::format("Assets: cannot save \"{}\": {}", name, detail);
        break;
    default:
        line = fmt::format("Assets: cannot save {} ({})", path.string(), detail);
        break;
    }
    Log::Error(line);
    for (int ticket : tickets)
        R().errors[ticket] = line;
}

int Assets::SaveHolder(const std::string& name, Holder& holder) {
    // The flag is not final: TypedHolder::Mended clears it once a whole file has been read, and
    // saving works again.
    if (holder.damaged) {
        Log::Error(fmt::format("Assets: not saving \"{}\": {} could not be read when it was "
                               "loaded, and saving would replace what is still in it",
                               name, PathOf(name).string()));
        return 0;
    }
    const int ticket = holder.HandOver();
    // Has to come before Collect, which may record Saved or Failed at once; set afterwards,
    // Pending would overwrite that result.
    R().outcomes[ticket] = SaveState::Pending;
    // Without a writer thread the save is done already.
    holder.Collect(name);
    return ticket;
}

void Assets::CollectSaves() {
    // Heard touches only outcomes and errors, so the map being walked does not change.
    for (auto& [name, holder] : R().loaded)
        holder->Collect(name);
}

void Assets::FinishSaves() {
    // Draining comes first so that the collecting finds every result. Save relies on this: its
    // ticket is settled by the time it asks for the result.
    WriteBehind::Drain();
    CollectSaves();
}

Assets::SaveState Assets::SaveResult(int ticket) {
    CollectSaves();
    const auto& outcomes = R().outcomes;
    auto it = outcomes.find(ticket);
    // Ticket 0, the answer for a refused save, is not recorded on refusal and so reads as Failed.
    return it == outcomes.end() ? SaveState::Failed : it->second;
}

std::string Assets::SaveError(int ticket) {
    CollectSaves();
    auto it = R().errors.find(ticket);
    return it == R().errors.end() ? std::string() : it->second;
}

} // namespace engine
