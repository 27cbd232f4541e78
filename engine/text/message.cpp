// engine/text/message.cpp: a small reader of the message syntax, walking the
// text once and the chosen branch again, so no message is parsed ahead.
#include "engine/text/message.h"

#include "engine/text/plural_rules.h"

#include <optional>

namespace engine {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The index just past the '}' that closes the '{' at `open`, or npos.
std::size_t Closing(std::string_view s, std::size_t open) {
    // The brace at `open` takes the depth to 1 and nested pairs raise and lower it, so its own
    // partner is the one that brings it back to 0: "{a {b} c}" read from 0 closes at index 8, and
    // 9 is returned. `open` must point at a '{'.
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        if (s[i] == '{')
            ++depth;
        else if (s[i] == '}' && --depth == 0)
            return i + 1;
    }
    return std::string_view::npos;
}

// A place's inside: "name", or "name, kind, options".
struct Place {
    std::string_view name, kind, options;
};

Place Split(std::string_view inside) {
    Place place;
    const auto first = inside.find(',');
    place.name = Trim(inside.substr(0, first));
    if (first == std::string_view::npos) return place;
    // Only the first two commas divide a place, so commas inside the branches stay in options:
    // "count, plural, one {a, b} other {c}" gives "count", "plural" and " one {a, b} other {c}".
    // All three are views into the message and must not outlive it.
    const std::string_view rest = inside.substr(first + 1);
    const auto second = rest.find(',');
    place.kind = Trim(rest.substr(0, second));
    if (second != std::string_view::npos) place.options = rest.substr(second + 1);
    return place;
}

// Walks "sel {branch} sel {branch} ...", handing each pair to `visit`;
// false when it does not read that way.
template <class Visit>
bool EachBranch(std::string_view options, Visit&& visit) {
    std::size_t i = 0;
    while (true) {
        while (i < options.size() && IsSpace(options[i]))
            ++i;
        if (i == options.size()) return true;
        const std::size_t start = i;
        while (i < options.size() && !IsSpace(options[i]) && options[i] != '{')
            ++i;
        const std::string_view selector = options.substr(start, i - start);
        while (i < options.size() && IsSpace(options[i]))
            ++i;
        // Pairs handed over before this point stay visited. Render ignores the result and works
        // with those, while Shape takes false as a sign of a badly formed message.
        if (selector.empty() || i == options.size() || options[i] != '{') return false;
        const std::size_t end = Closing(options, i);
        if (end == std::string_view::npos) return false;
        // `end` lies just past the '}', so two characters come off for the braces: in "one {#
        // move}" i is 4 and end is 12, leaving the 6 characters of "# move".
        visit(selector, options.substr(i + 1, end - i - 2));
        i = end;
    }
}

const TextArg* Find(std::span<const TextArg> args, std::string_view name) {
    for (const TextArg& arg : args)
        if (arg.name == name) return &arg;
    return nullptr;
}

std::string ValueText(const TextArg& arg) {
    if (const auto* n = std::get_if<std::int64_t>(&arg.value)) return std::to_string(*n);
    return std::get<std::string>(arg.value);
}

// Appends to `out`, so a nested branch lands at its place in the sentence. `count` is the number
// '#' stands for; while it is empty, as at the top level, '#' is copied like other text.
void Render(std::string_view language, std::string_view message, std::span<const TextArg> args,
            std::optional<std::int64_t> count, std::string& out) {
    for (std::size_t i = 0; i < message.size();) {
        const char c = message[i];
        if (c == '#' && count) {
            out += std::to_string(*count);
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        const std::size_t end = Closing(message, i);
        if (end == std::string_view::npos) {
            out += message.substr(i);
            return;
        }
        const std::string_view whole = message.substr(i, end - i);
        const Place place = Split(whole.substr(1, whole.size() - 2));
        // Moved on before the place is judged, so each continue below resumes after it.
        i = end;
        const TextArg* arg = Find(args, place.name);
        if (!arg) {
            out += whole;
            continue;
        }
        if (place.kind.empty()) {
            out += ValueText(*arg);
            continue;
        }
        std::optional<std::string_view> chosen, other;
        if (place.kind == "plural") {
            const auto* n = std::get_if<std::int64_t>(&arg->value);
            if (!n) {
                out += whole;
                continue;
            }
            // Three tiers, whatever order the branches are written in: the exact number, then the
            // language's form, then "other". For 22 in Polish that is "=22", then "few", then
            // "other".
            const std::string exact = "=" + std::to_string(*n);
            const std::string_view form = PluralFormName(PluralFormOf(language, *n));
            std::optional<std::string_view> byForm;
            EachBranch(place.options, [&](std::string_view sel, std::string_view branch) {
                if (sel == exact) chosen = branch;
                if (sel == form) byForm = branch;
                if (sel == "other") other = branch;
            });
            if (!chosen) chosen = byForm ? byForm : other;
            // This plural's own number goes down, so '#' means the nearest enclosing plural. With
            // no branch chosen the place writes nothing.
            if (chosen) Render(language, *chosen, args, *n, out);
            continue;
        }
        // Any kind but "plural" is read as a select. A number is compared by its decimal text, so
        // 3 picks a branch named "3".
        const std::string value = ValueText(*arg);
        EachBranch(place.options, [&](std::string_view sel, std::string_view branch) {
            if (sel == value) chosen = branch;
            if (sel == "other") other = branch;
        });
        if (!chosen) chosen = other;
        // The outer count is handed on, so '#' keeps its meaning in a select nested in a plural.
        if (chosen) Render(language, *chosen, args, count, out);
    }
}

// Where Render follows one branch, this goes into each one it can read, gathering names and forms
// in the one shared `shape`. wellFormed only ever turns false, so a slip deep in a branch still
// marks the whole message.
void Shape(std::string_view message, MessageShape& shape) {
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '}') {
            shape.wellFormed = false;
            return;
        }
        if (message[i] != '{') continue;
        const std::size_t end = Closing(message, i);
        if (end == std::string_view::npos) {
            shape.wellFormed = false;
            return;
        }
        const Place place = Split(message.substr(i + 1, end - i - 2));
        i = end - 1;
        if (place.name.empty()) shape.wellFormed = false;
        shape.names.emplace(place.name);
        if (place.kind.empty()) continue;
        if (place.kind != "plural" && place.kind != "select") {
            shape.wellFormed = false;
            continue;
        }
        bool hasOther = false;
        const bool read = EachBranch(place.options, [&](std::string_view sel, std::string_view b) {
            hasOther = hasOther || sel == "other";
            // EachBranch hands over no empty selector, so front() has a character to read. Exact
            // ones such as "=0" are left out, as they are not forms of a language.
            if (place.kind == "plural" && sel.front() != '=') shape.pluralForms.emplace(sel);
            Shape(b, shape);
        });
        if (!read || !hasOther) shape.wellFormed = false;
    }
}

} // namespace

std::string FormatMessage(std::string_view language, std::string_view message,
                          std::span<const TextArg> args) {
    std::string out;
    out.reserve(message.size() + 16);
    Render(language, message, args, std::nullopt, out);
    return out;
}

MessageShape ShapeOf(std::string_view message) {
    MessageShape shape;
    Shape(message, shape);
    return shape;
}

} // namespace engine
