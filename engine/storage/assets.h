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
// Its Save holds the file's FileLock, reads what the file holds now, applies
// this process's edits onto that and writes the result, so no record written
// by another process is lost; and Load, once another process has saved it,
// reads it again with this process's unsaved edits on top.
#pragma once

#include "engine/core/errors.h"
#include "engine/storage/file_lock.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

template <class T>
concept SharedAsset = requires(T& asset, const T& mine) {
    mine.ApplyChangesTo(asset);
    asset.ForgetChanges();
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

    // Writes the loaded asset back to its file; false (and an error line) when
    // it came from a damaged file or the write fails. Throws
    // InvalidOperationError when the name was never loaded, InvalidCastError
    // when it was loaded as another type.
    template <class T>
    static bool Save(const std::string& name);

    // Whether the name was loaded from a file that could not be read or parsed.
    static bool IsDamaged(const std::string& name);
    // Why: the reader's message, naming the file ("" when not damaged).
    static std::string DamageReason(const std::string& name);

    // Forgets every loaded asset and the folder.
    static void Reset();

private:
    struct Holder {
        virtual ~Holder() = default;
        virtual std::string ToJsonText() const = 0;
        // Shared assets: `pending` becomes what `text` holds with this
        // process's edits on top (throws when the text does not parse).
        virtual void Rebase(std::string_view text, const std::string& fileName) = 0;
        virtual std::string PendingText() const = 0;
        // The pending value replaces the loaded one; `saved`: its edits are
        // on disk now.
        virtual void Commit(bool saved) = 0;
        virtual void DropPending() = 0;
        bool damaged = false;
        std::string damage;             // why it is damaged
        std::unique_ptr<FileLock> lock; // shared assets only
        std::uint64_t seenWrites = 0;   // the lock's write count when last read
    };

    template <class T>
    struct TypedHolder final : Holder {
        T value{};
        std::optional<T> pending;
        std::string ToJsonText() const override { return value.ToJsonText(); }
        void Rebase(std::string_view text, const std::string& fileName) override {
            if constexpr (SharedAsset<T>) {
                T merged = T::FromJsonText(text, fileName);
                value.ApplyChangesTo(merged);
                pending = std::move(merged);
            }
        }
        std::string PendingText() const override {
            return pending ? pending->ToJsonText() : value.ToJsonText();
        }
        void Commit(bool saved) override {
            if constexpr (SharedAsset<T>) {
                if (pending) value = std::move(*pending);
                if (saved) value.ForgetChanges();
            }
            pending.reset();
        }
        void DropPending() override { pending.reset(); }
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
    static bool SaveShared(const std::string& name, Holder& holder);
    static void ReportParseFailure(const std::string& name, const std::exception& error);
    static bool SaveHolder(const std::string& name, Holder& holder);
};

template <class T>
T& Assets::Load(const std::string& name) {
    if (Holder* found = Find(name)) {
        auto* typed = dynamic_cast<TypedHolder<T>*>(found);
        if (!typed) throw InvalidCastError();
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
bool Assets::Save(const std::string& name) {
    Holder* found = Find(name);
    if (!found) throw InvalidOperationError();
    if (!dynamic_cast<TypedHolder<T>*>(found)) throw InvalidCastError();
    return SaveHolder(name, *found);
}

} // namespace engine
