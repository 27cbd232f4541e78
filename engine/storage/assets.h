// engine/storage/assets.h: data assets by name. "<folder>/<name>.json" is read
// once per run, and every later Load of the name hands out the same object, so
// an edit made through one reference is seen by every reader. Save writes the
// object back through AtomicFile. A file that did not parse is never
// overwritten: the object is only its defaults, and saving it would destroy
// the data that is still in the file.
//
// An asset type T provides
//     static T FromJsonText(std::string_view text, const std::string& fileName);
//     std::string ToJsonText() const;
// where FromJsonText throws an exception derived from std::exception whose
// message names the file and the place in it.
//
// An asset that others may write while this process runs (the level book,
// shared by the game and the editor, or by two editors) also provides
//     void ApplyChangesTo(T& other) const;  // this process's edits, onto other
//     void ForgetChanges();                 // once they are saved
//     void KeepChangesOf(const T& unsaved); // a failed save's edits are edits again
// Its save holds the file's FileLock, reads what the file holds now, applies
// this process's edits onto that and writes the result, so no record written
// by another process is lost; and Load, once another process has saved it,
// reads it again with this process's unsaved edits on top.
//
// Saving never stalls a frame: SaveLater copies the asset (its edits with
// it) and hands the copy to the writer thread (WriteBehind), which does the
// lock, the merge and the crash-safe write; the frame thread hears how it
// went through SaveResult, and its error line is logged by the frame thread.
//
// Threading: every call here belongs to the frame thread. A save's copy and
// its outcome (SaveWork) are the only things the writer touches, with the
// writer's own lock file handle (WriterSide); the outcome is published by an
// atomic flag set after everything else in it is written.
#pragma once

#include "engine/core/errors.h"
#include "engine/storage/file_lock.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
concept SharedAsset = requires(T& asset, const T& mine) {
    mine.ApplyChangesTo(asset);
    asset.ForgetChanges();
    asset.KeepChangesOf(mine);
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
    // One save: the writer's copy of the asset and how the save went. Only
    // the writer touches it until `done` is set; then only the frame thread.
    struct SaveWork {
        virtual ~SaveWork() = default;
        // Writer thread. Shared assets: the copy's edits onto what the file
        // holds now (none: there is no file); throws when that does not parse.
        virtual void Rebase(const std::optional<std::string>& file,
                            const std::string& fileName) = 0;
        // Writer thread: the text to write; may throw.
        virtual std::string Text() const = 0;
        int ticket = 0;
        bool ok = false;
        std::string error;        // the whole log line, when it failed
        std::uint64_t writes = 0; // shared assets: the lock's count after the write
        std::atomic<bool> done{false};
    };
    template <class T>
    struct TypedWork final : SaveWork {
        explicit TypedWork(const T& value) : mine(value) {}
        T mine;                 // the asset as it was handed over, edits and all
        std::optional<T> saved; // shared assets: what the file holds once saved
        void Rebase(const std::optional<std::string>& file, const std::string& fileName) override {
            if constexpr (SharedAsset<T>) {
                // A missing file has nothing to merge with: the copy is the
                // whole asset.
                T merged = file ? T::FromJsonText(*file, fileName) : mine;
                if (file) mine.ApplyChangesTo(merged);
                merged.ForgetChanges();
                saved = std::move(merged);
            }
        }
        std::string Text() const override {
            return saved ? saved->ToJsonText() : mine.ToJsonText();
        }
    };
    // The writer's side of one file: its name, path and lock file handle.
    struct WriterSide {
        std::string name;
        std::filesystem::path path;
        bool shared = false;
        std::unique_ptr<FileLock> lock;
    };

    struct Holder {
        virtual ~Holder() = default;
        // Shared assets: `pending` becomes what `text` holds with this
        // process's edits on top (throws when the text does not parse).
        virtual void Rebase(std::string_view text, const std::string& fileName) = 0;
        // The pending value replaces the loaded one.
        virtual void Commit() = 0;
        virtual void DropPending() = 0;
        // A copy for the writer; a shared asset's edits go with it and are
        // no longer this one's, until the save fails.
        virtual std::unique_ptr<SaveWork> HandOver() = 0;
        // The frame thread's side of a finished save. `latest`: no later
        // save of this asset is in flight, so what the file holds now, with
        // this process's edits since on top, becomes the loaded value.
        virtual void Finished(SaveWork& work, bool latest) = 0;
        bool damaged = false;
        std::string damage;             // why it is damaged
        std::unique_ptr<FileLock> lock; // shared assets only
        std::uint64_t seenWrites = 0;   // the lock's write count when last read
        std::shared_ptr<WriterSide> writer;
        std::vector<std::shared_ptr<SaveWork>> saving; // in the order handed over
    };

    template <class T>
    struct TypedHolder final : Holder {
        T value{};
        std::optional<T> pending;
        void Rebase(std::string_view text, const std::string& fileName) override {
            if constexpr (SharedAsset<T>) {
                T merged = T::FromJsonText(text, fileName);
                value.ApplyChangesTo(merged);
                pending = std::move(merged);
            }
        }
        void Commit() override {
            if (pending) value = std::move(*pending);
            pending.reset();
        }
        void DropPending() override { pending.reset(); }
        std::unique_ptr<SaveWork> HandOver() override {
            auto work = std::make_unique<TypedWork<T>>(value);
            if constexpr (SharedAsset<T>) value.ForgetChanges();
            return work;
        }
        void Finished(SaveWork& done, bool latest) override {
            if constexpr (SharedAsset<T>) {
                auto& work = static_cast<TypedWork<T>&>(done);
                if (!work.ok) {
                    value.KeepChangesOf(work.mine);
                } else if (latest && work.saved) {
                    value.ApplyChangesTo(*work.saved);
                    value = std::move(*work.saved);
                }
            }
        }
    };

    enum class Source { Missing, Text, Unreadable };
    struct Text {
        Source source;
        std::string bytes; // the file, or why it cannot be read
    };

    struct Registry;
    static Registry& R();

    static Holder* Find(const std::string& name);
    static Holder& Keep(const std::string& name, std::unique_ptr<Holder> holder);
    static Text ReadText(const std::string& name);
    static void Share(const std::string& name, Holder& holder);
    static void RefreshIfChanged(const std::string& name, Holder& holder);
    static void ReportParseFailure(const std::string& name, const std::exception& error);
    static int SaveHolder(const std::string& name, Holder& holder);
    static void RunSave(WriterSide& side, SaveWork& work);
    static void Collect(Holder& holder);
};

template <class T>
T& Assets::Load(const std::string& name) {
    if (Holder* found = Find(name)) {
        auto* typed = dynamic_cast<TypedHolder<T>*>(found);
        if (!typed) throw InvalidCastError();
        if (!found->saving.empty()) Collect(*found);
        if (found->lock) RefreshIfChanged(name, *found);
        return typed->value;
    }
    auto holder = std::make_unique<TypedHolder<T>>();
    if constexpr (SharedAsset<T>) Share(name, *holder);
    Text text = ReadText(name);
    if (text.source == Source::Text) {
        try {
            holder->value = T::FromJsonText(text.bytes, PathOf(name).string());
        } catch (const std::exception& error) {
            ReportParseFailure(name, error);
            holder->damaged = true;
            holder->damage = error.what();
        }
    } else if (text.source == Source::Unreadable) {
        holder->damaged = true;
        holder->damage = std::move(text.bytes);
    }
    return static_cast<TypedHolder<T>&>(Keep(name, std::move(holder))).value;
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
