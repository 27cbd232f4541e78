#include "engine/storage/assets.h"

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"

#include <fmt/format.h>
#include <map>

namespace engine {

namespace fs = std::filesystem;

struct Assets::Registry {
    fs::path folder;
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

fs::path Assets::PathOf(const std::string& name) {
    return R().folder / (name + ".json");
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
    FileContents contents = AtomicFile::Read(path);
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

bool Assets::SaveHolder(const std::string& name, const Holder& holder) {
    const fs::path path = PathOf(name);
    if (holder.damaged) {
        Log::Error(fmt::format("Assets: not saving \"{}\": {} could not be read when it was "
                               "loaded, and saving would replace what is still in it",
                               name, path.string()));
        return false;
    }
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
