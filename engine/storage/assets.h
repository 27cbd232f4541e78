// engine/storage/assets.h: data assets by name. "<folder>/<name>.json" is read
// once per run, and every later Load of the name hands out the same object, so
// an edit made through one reference is seen by every reader. A file that did
// not parse is never overwritten: the object is only its defaults, and saving
// it would destroy the data that is still in the file.
//
// An asset type T provides
//     static T FromJsonText(std::string_view text, const std::string& fileName);
//     std::string ToJsonText() const;
// where FromJsonText throws an exception derived from std::exception whose
// message names the file and the place in it.
//
// An asset that others may write while this process runs (the level book,
// shared by the game and the editor, or by two editors) is a SharedAsset: it
// records its edits and hands them out as plain data (T::Changes), and its
// file is a SharedFile, so a save makes only this process's edits on what the
// file holds then, and Load, once another process has saved it, reads it
// again with this process's unsaved edits on top. Any other asset is written
// whole.
//
// Saving never stalls a frame: SaveLater hands the save to the writer thread
// and the frame thread hears how it went through SaveResult; a failure's
// error line is logged by the frame thread. Every call here belongs to it.
#pragma once

#include "engine/core/errors.h"
#include "engine/storage/shared_file.h"

#include <concepts>
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
concept SharedAsset = requires(T& asset, const T& mine, const typename T::Changes& changes) {
    { mine.ChangesMade() } -> std::same_as<typename T::Changes>;
    asset.Apply(changes);
    asset.ForgetChanges();
    asset.KeepChanges(changes);
};

// An asset's file as a SharedFile document: a SharedAsset's changes are its
// own records; any other asset is written whole.
template <class T>
auto AssetChanges() {
    if constexpr (SharedAsset<T>)
        return typename T::Changes{};
    else
        return std::optional<T>{};
}
template <class T>
struct AssetFile {
    using Value = T;
    using Changes = decltype(AssetChanges<T>());
    static constexpr bool kShared = SharedAsset<T>;
    static constexpr bool kMovesAsideDamaged = false;
    static constexpr bool kMissingIsEmpty = false;
    static std::optional<T> Parse(std::string_view text, const std::string& file,
                                  std::string& problem) {
        try {
            return T::FromJsonText(text, file);
        } catch (const std::exception& error) {
            problem = error.what();
            return std::nullopt;
        }
    }
    static std::string Text(const T& value) { return value.ToJsonText(); }
    static Changes Take(T& view) {
        if constexpr (!kShared)
            return view;
        else {
            Changes changes = view.ChangesMade();
            view.ForgetChanges();
            return changes;
        }
    }
    static void Apply(const Changes& changes, T& value) {
        if constexpr (!kShared) {
            if (changes) value = *changes;
        } else {
            value.Apply(changes);
            value.ForgetChanges();
        }
    }
    static void Join(Changes& earlier, Changes&& later) {
        if constexpr (!kShared) {
            if (later) earlier = std::move(later);
        } else {
            for (auto& [key, change] : later)
                earlier.insert_or_assign(key, std::move(change));
        }
    }
    static void Rebase(T& view, T fresh, const Changes& inFlight) {
        if constexpr (kShared) {
            Apply(inFlight, fresh);
            fresh.Apply(view.ChangesMade());
            view = std::move(fresh);
        }
    }
    static void GiveBack(T& view, const Changes& failed) {
        if constexpr (kShared) view.KeepChanges(failed);
    }
};

class Assets {
public:
    // The most an asset file may hold.
    static constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

    static void SetFolder(const std::filesystem::path& folder);
    static std::filesystem::path Folder();
    // A writable folder over the shipped one (the phone build's lasting
    // storage, where the shipped folder is read-only): Save writes there, and
    // a name that has a file there is read from it in place of the shipped
    // one. Empty (the default): the assets are read from and saved to Folder.
    static void SetSaveFolder(const std::filesystem::path& folder);
    // The file the name is read from: its copy in the save folder once there
    // is one, else the shipped file.
    static std::filesystem::path PathOf(const std::string& name);
    // The file Save writes the name to.
    static std::filesystem::path SavePathOf(const std::string& name);

    // The asset of that name, loaded on the first call. A missing file gives
    // a default T; a file that cannot be read or parsed gives a default T that
    // Save refuses to write. Both are logged as errors. Loading a name as
    // another type than the first time throws InvalidCastError.
    template <class T>
    static T& Load(const std::string& name);

    // Writes the loaded asset back to its file and waits for the disk; false
    // (and an error line) when it came from a damaged file or the write
    // fails. Throws InvalidOperationError when the name was never loaded,
    // InvalidCastError when it was loaded as another type.
    template <class T>
    static bool Save(const std::string& name);

    // The same without waiting: hands the save to the writer thread and
    // answers a ticket for SaveResult, or 0 (and an error line) when it is
    // refused at once (a damaged file). Throws as Save does.
    template <class T>
    static int SaveLater(const std::string& name);
    enum class SaveState { Pending, Saved, Failed };
    // How the save of `ticket` went; a failure's error line is logged by the
    // time it answers Failed. An unknown ticket is Failed.
    static SaveState SaveResult(int ticket);
    // Why the save of `ticket` failed: its error line ("" while pending,
    // saved or unknown).
    static std::string SaveError(int ticket);
    // Takes the outcomes of the saves the writer finished, without waiting
    // (the frame loop calls it at the end of every frame).
    static void CollectSaves();
    // Waits until every save handed over is done, and takes the outcomes.
    static void FinishSaves();

    // Whether the name was loaded from a file that could not be read or parsed.
    static bool IsDamaged(const std::string& name);
    // Why: the reader's message, naming the file ("" when not damaged).
    static std::string DamageReason(const std::string& name);

    // Forgets every loaded asset and the folder (after the saves in flight).
    static void Reset();

private:
    struct Holder {
        virtual ~Holder() = default;
        // Takes finished saves and looks for another process's save.
        virtual void Refresh(const std::string& name) = 0;
        virtual int HandOver() = 0;
        virtual void Collect(const std::string& name) = 0;
        bool damaged = false;
        std::string damage; // why it is damaged
    };
    template <class T>
    struct TypedHolder final : Holder {
        explicit TypedHolder(const std::filesystem::path& path) : file(path, kMaxFileBytes) {}
        SharedFile<AssetFile<T>> file;
        void Refresh(const std::string& name) override {
            Collect(name);
            std::string problem;
            const auto read = file.LookForOthers(problem);
            if (read == decltype(read)::Read) Mended();
            if (read == decltype(read)::Unreadable || read == decltype(read)::Damaged)
                ReportReloadFailure(name, file.Path(), read == decltype(read)::Unreadable, problem);
        }
        int HandOver() override { return file.HandOver(true); }
        void Collect(const std::string& name) override {
            file.Collect([&](const auto& outcome) {
                Heard(name, file.Path(), outcome.ok, outcome.fault, outcome.detail,
                      outcome.tickets);
                if (outcome.ok && AssetFile<T>::kShared && !file.Saving()) Mended();
            });
        }
        // Whatever made the first read fail, the file holds a whole asset now.
        void Mended() {
            damaged = false;
            damage.clear();
        }
    };

    struct Registry;
    static Registry& R();

    static Holder* Find(const std::string& name);
    static Holder& Keep(const std::string& name, std::unique_ptr<Holder> holder);
    // What the first read found (Unreadable: `problem` is the read's error;
    // Damaged: the parse's message): logged, and the holder marked damaged.
    static void Opened(const std::string& name, Holder& holder, bool missing, bool unreadable,
                       std::string problem);
    static void ReportReloadFailure(const std::string& name, const std::filesystem::path& path,
                                    bool unreadable, const std::string& problem);
    static void Heard(const std::string& name, const std::filesystem::path& path, bool ok,
                      SaveFault fault, const std::string& detail, const std::vector<int>& tickets);
    static int SaveHolder(const std::string& name, Holder& holder);
};

template <class T>
T& Assets::Load(const std::string& name) {
    if (Holder* found = Find(name)) {
        auto* typed = dynamic_cast<TypedHolder<T>*>(found);
        if (!typed) throw InvalidCastError();
        found->Refresh(name);
        return typed->file.View();
    }
    auto holder = std::make_unique<TypedHolder<T>>(SavePathOf(name));
    std::string problem;
    using Read = typename SharedFile<AssetFile<T>>::Read;
    const Read read = holder->file.Open(PathOf(name), problem);
    if (read != Read::Read)
        Opened(name, *holder, read == Read::Missing, read == Read::Unreadable, std::move(problem));
    return static_cast<TypedHolder<T>&>(Keep(name, std::move(holder))).file.View();
}

template <class T>
int Assets::SaveLater(const std::string& name) {
    Holder* found = Find(name);
    if (!found) throw InvalidOperationError();
    if (!dynamic_cast<TypedHolder<T>*>(found)) throw InvalidCastError();
    return SaveHolder(name, *found);
}

template <class T>
bool Assets::Save(const std::string& name) {
    const int ticket = SaveLater<T>(name);
    if (ticket == 0) return false;
    FinishSaves();
    return SaveResult(ticket) == SaveState::Saved;
}

} // namespace engine
