#include "engine/storage/assets.h"

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"

#include <fmt/format.h>
#include <map>

namespace engine {

namespace fs = std::filesystem;

struct Assets::Registry {
    fs::path folder;
    fs::path saveFolder;
    std::map<std::string, std::unique_ptr<Holder>> loaded;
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
    R() = Registry{};
}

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
    holder.Commit(false);
    // Whatever made the first read fail, the file holds a whole asset now.
    holder.damaged = false;
    holder.damage.clear();
}

bool Assets::SaveShared(const std::string& name, Holder& holder) {
    const fs::path path = SavePathOf(name);
    // A lock file that could not be made (the folder was not writable) is
    // tried again: the folder may be back.
    if (!holder.lock->Usable()) holder.lock = std::make_unique<FileLock>(path);
    FileLock::Held held = holder.lock->Acquire();
    if (!held) {
        Log::Error(fmt::format("Assets: cannot save {} ({})", path.string(), held.Error()));
        return false;
    }
    AtomicFile::RemoveLeftovers(path);
    FileContents now = AtomicFile::Read(path, kMaxFileBytes);
    if (now.status == ReadStatus::Failed) {
        Log::Error(fmt::format("Assets: not saving \"{}\": {} cannot be read now ({}), and saving "
                               "would replace what is still in it",
                               name, path.string(), now.error));
        return false;
    }
    // A missing file has nothing to merge with: what this process holds is
    // the whole asset.
    if (now.status == ReadStatus::Ok) {
        try {
            holder.Rebase(now.bytes, path.string());
        } catch (const std::exception& error) {
            holder.DropPending();
            Log::Error(fmt::format("Assets: not saving \"{}\": {} now, and saving would replace "
                                   "what is still in it",
                                   name, error.what()));
            return false;
        }
    }
    std::string text;
    try {
        text = holder.PendingText();
    } catch (const std::exception& error) {
        holder.DropPending();
        Log::Error(fmt::format("Assets: cannot save \"{}\": {}", name, error.what()));
        return false;
    }
    FileResult written = AtomicFile::Write(path, text);
    if (!written) {
        holder.DropPending();
        Log::Error(fmt::format("Assets: cannot save {} ({})", path.string(), written.error));
        return false;
    }
    holder.Commit(true);
    holder.seenWrites = holder.lock->MarkWritten();
    return true;
}

bool Assets::SaveHolder(const std::string& name, Holder& holder) {
    const fs::path path = SavePathOf(name);
    if (holder.damaged) {
        Log::Error(fmt::format("Assets: not saving \"{}\": {} could not be read when it was "
                               "loaded, and saving would replace what is still in it",
                               name, PathOf(name).string()));
        return false;
    }
    if (holder.lock) return SaveShared(name, holder);
    std::string text;
    try {
        text = holder.ToJsonText();
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Assets: cannot save \"{}\": {}", name, error.what()));
        return false;
    }
    FileResult written = AtomicFile::Write(path, text);
    if (!written) {
        Log::Error(fmt::format("Assets: cannot save {} ({})", path.string(), written.error));
        return false;
    }
    return true;
}

} // namespace engine
