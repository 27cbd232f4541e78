// engine/text/message.h: the text of one catalogue entry filled in with its
// named values. A message is plain text with places in braces:
//     "Level {level}"                         a value by name
//     "{count, plural, one {# move} other {# moves}}"
//                                             a form per plural category of
//                                             the language ("=0" for an exact
//                                             number), '#' standing for it
//     "{side, select, sun {...} other {...}}" a branch per word
// so a language orders its sentence as it likes and counts as its grammar
// does. A place whose value is missing stays as written, braces and all, so
// the slip shows where it is.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One named value of a message: a whole number (which a plural counts) or
// a text (a level code, a file name, a sentence already in the language).
struct TextArg {
    template <std::integral N>
    TextArg(std::string_view name, N number)
        : name(name), value(static_cast<std::int64_t>(number)) {}
    TextArg(std::string_view name, std::string text) : name(name), value(std::move(text)) {}
    TextArg(std::string_view name, std::string_view text) : name(name), value(std::string(text)) {}
    TextArg(std::string_view name, const char* text) : name(name), value(std::string(text)) {}

    std::string_view name;
    std::variant<std::int64_t, std::string> value;
};

using TextArgs = std::initializer_list<TextArg>;

// `message` filled with `args`, its plurals chosen by `language`'s rules.
std::string FormatMessage(std::string_view language, std::string_view message,
                          std::span<const TextArg> args);
inline std::string FormatMessage(std::string_view language, std::string_view message,
                                 TextArgs args) {
    return FormatMessage(language, message, std::span<const TextArg>(args.begin(), args.size()));
}

// The names of the values a message uses, and whether it is well formed
// (braces that close, plural and select branches in braces with an
// "other"): what a catalogue's check compares between languages.
struct MessageShape {
    bool wellFormed = true;
    std::set<std::string> names;
    std::set<std::string> pluralForms; // every form any of its plurals gives
};
MessageShape ShapeOf(std::string_view message);

} // namespace engine
