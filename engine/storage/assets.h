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
#pragma once

#include "engine/core/errors.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Assets {
public:
    static void SetFolder(const std::filesystem::path& folder);
    static std::filesystem::path Folder();
    static std::filesystem::path PathOf(const std::string& name);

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
        bool damaged = false;
        std::string damage; // why it is damaged
    };

    template <class T>
    struct TypedHolder final : Holder {
        T value{};
        std::string ToJsonText() const override { return value.ToJsonText(); }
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
    static void ReportParseFailure(const std::string& name, const std::exception& error);
    static bool SaveHolder(const std::string& name, const Holder& holder);
};

template <class T>
T& Assets::Load(const std::string& name) {
    if (Holder* found = Find(name)) {
        auto* typed = dynamic_cast<TypedHolder<T>*>(found);
        if (!typed) throw InvalidCastError();
        return typed->value;
    }
    auto holder = std::make_unique<TypedHolder<T>>();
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
