#include "engine/storage/preferences_text.h"

#include <fmt/format.h>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace engine {

namespace {

using json = nlohmann::json;
using Parsed = PreferencesText;

std::string Quoted(std::string_view key) {
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The first fault of one kind in key order: a file is told by the same fault
// whatever order its keys are written in.
class FirstByKey {
public:
    void Offer(std::string_view key, std::string message) {
        if (_fault && key >= _fault->key) return;
        if (!_fault) _fault = std::make_unique<Fault>();
        *_fault = {std::string(key), std::move(message)};
    }
    const std::string* Message() const { return _fault ? &_fault->message : nullptr; }

private:
    struct Fault {
        std::string key, message;
    };
    std::unique_ptr<Fault> _fault;
};

// Reads the text as events (no tree is built). What it meets is only noted;
// which fault names the file is decided at the end, in the order: not JSON
// or nested too deep (reading stops there), a repeated key (the first in the
// text), then the file's shape as the game checks it.
class Reader : public nlohmann::json_sax<json> {
public:
    std::string syntax;   // why the text is not JSON, or nested too deep
    std::string repeated; // the first repeated key

    bool topIsObject = false;
    enum class Version { Missing, NotInteger, Integer } version = Version::Missing;
    bool versionNewer = false, versionBelowOne = false;
    std::string versionText;
    bool intsNotObject = false, stringsNotObject = false;
    FirstByKey intFault, stringFault;
    PreferenceEntries ints;
    std::map<std::string, std::string, std::less<>> strings;

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool number_integer(number_integer_t value) override {
        return Integer(value >= std::numeric_limits<std::int32_t>::min() &&
                           value <= std::numeric_limits<std::int32_t>::max(),
                       value, std::to_string(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        const bool fits = value <= std::numeric_limits<std::int32_t>::max();
        return Integer(fits, fits ? static_cast<std::int64_t>(value) : 0, std::to_string(value));
    }
    bool string(string_t& value) override {
        if (!_frames.empty() && Holder() == Role::Strings) {
            strings.insert_or_assign(_frames.back().key, std::move(value));
            return true;
        }
        return Scalar();
    }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        // Repeats matter where the game reads: the top level, and "ints" and
        // "strings", whose entries are their own record of the keys seen (a
        // value of the wrong kind holds its place until the file is refused).
        Frame& frame = _frames.back();
        bool fresh = true;
        switch (frame.role) {
        case Role::Top:
            fresh = frame.keys.insert(key).second;
            break;
        case Role::Ints:
            fresh = ints.try_emplace(key, 0).second;
            break;
        case Role::Strings:
            fresh = strings.try_emplace(key).second;
            break;
        case Role::Other:
            break;
        }
        if (!fresh && repeated.empty())
            repeated =
                fmt::format("repeats the key {} {}", Quoted(key),
                            frame.role == Role::Top ? "at the top level" : "in " + frame.where);
        frame.key = std::move(key);
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // Not only syntax errors: a number too large for any type is one too.
        std::string_view message = error.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (auto end = message.find("] "); message.starts_with("[") && end != message.npos)
            message.remove_prefix(end + 2);
        syntax = fmt::format("is not valid JSON ({})", message);
        return false;
    }

private:
    // What an open object or list is to the game.
    enum class Role { Top, Ints, Strings, Other };
    struct Frame {
        Role role;
        bool object;
        std::string where; // the name of "ints" or "strings", for a repeated key
        std::set<std::string, std::less<>> keys; // the top level's only
        std::string key;                         // the key of the value being read
    };
    std::vector<Frame> _frames;

    // The role of the object the next value sits in (Other inside a list).
    Role Holder() const {
        if (_frames.empty() || !_frames.back().object) return Role::Other;
        return _frames.back().role;
    }
    const std::string& Key() const { return _frames.back().key; }

    bool Scalar() { return Kind(false); }

    // Notes what a value that is neither an integer nor a string where one
    // belongs means where it stands; `objectOpened`: it opens an object.
    bool Kind(bool objectOpened) {
        if (_frames.empty()) {
            topIsObject = objectOpened;
            return true;
        }
        switch (Holder()) {
        case Role::Top:
            if (Key() == "version") version = Version::NotInteger;
            if (Key() == "ints" && !objectOpened) intsNotObject = true;
            if (Key() == "strings" && !objectOpened) stringsNotObject = true;
            break;
        case Role::Ints:
            intFault.Offer(Key(), fmt::format("has an unexpected shape (\"ints\".{} is not an "
                                              "integer)",
                                              Quoted(Key())));
            break;
        case Role::Strings:
            stringFault.Offer(Key(), fmt::format("has an unexpected shape (\"strings\".{} is not "
                                                 "a string)",
                                                 Quoted(Key())));
            break;
        case Role::Other:
            break;
        }
        return true;
    }

    // `fits`: the value is a 32-bit integer, `value`.
    bool Integer(bool fits, std::int64_t value, std::string text) {
        if (_frames.empty()) return true;
        switch (Holder()) {
        case Role::Top:
            if (Key() == "version") {
                const bool negative = text.starts_with('-');
                version = Version::Integer;
                versionNewer = !negative && (!fits || value > Preferences::kFormatVersion);
                versionBelowOne = negative || value < 1;
                versionText = std::move(text);
            }
            break;
        case Role::Ints:
            if (fits)
                ints.insert_or_assign(Key(), static_cast<std::int32_t>(value));
            else
                intFault.Offer(Key(), fmt::format("holds a value outside the 32-bit range "
                                                  "(\"ints\".{} = {})",
                                                  Quoted(Key()), text));
            break;
        case Role::Strings:
            Kind(false);
            break;
        case Role::Other:
            break;
        }
        return true;
    }

    bool Open(bool object) {
        if (static_cast<int>(_frames.size()) >= PreferencesText::kMaxDepth) {
            syntax = fmt::format("is nested deeper than {} levels", PreferencesText::kMaxDepth);
            return false;
        }
        Role role = Role::Other;
        std::string where; // "ints" or "strings"
        if (_frames.empty()) {
            role = object ? Role::Top : Role::Other;
        } else if (object && Holder() == Role::Top && (Key() == "ints" || Key() == "strings")) {
            role = Key() == "ints" ? Role::Ints : Role::Strings;
            where = Quoted(Key());
        }
        Kind(object);
        _frames.push_back(Frame{role, object, std::move(where), {}, {}});
        return true;
    }

    bool Close() {
        _frames.pop_back();
        return true;
    }
};

Parsed Fail(std::string problem) {
    return Parsed{std::nullopt, std::move(problem)};
}

Parsed Shape(std::string_view detail) {
    return Fail(fmt::format("has an unexpected shape ({})", detail));
}

} // namespace

PreferencesText PreferencesText::Read(std::string_view text) {
    if (text.empty()) return Fail("is empty");
    Reader reader;
    json::sax_parse(text.begin(), text.end(), &reader);
    if (!reader.syntax.empty()) return Fail(std::move(reader.syntax));
    if (!reader.repeated.empty()) return Fail(std::move(reader.repeated));
    if (!reader.topIsObject) return Shape("the top level is not an object");
    if (reader.version != Reader::Version::Integer) return Shape("no integer \"version\"");
    if (reader.versionNewer)
        return Fail(fmt::format("was written by a newer version of the game (format version {}, "
                                "this one reads {})",
                                reader.versionText, Preferences::kFormatVersion));
    if (reader.versionBelowOne) return Shape(fmt::format("format version {}", reader.versionText));
    if (reader.intsNotObject) return Shape("\"ints\" is not an object");
    if (const std::string* fault = reader.intFault.Message()) return Fail(*fault);
    if (reader.stringsNotObject) return Shape("\"strings\" is not an object");
    if (const std::string* fault = reader.stringFault.Message()) return Fail(*fault);

    PreferenceEntries entries = std::move(reader.ints);
    for (auto& [key, value] : reader.strings)
        if (!entries.emplace(key, std::move(value)).second)
            return Shape(fmt::format("{} is both an integer and a string", Quoted(key)));
    return PreferencesText{std::move(entries), {}};
}

} // namespace engine
