// engine/storage/preferences_text.h: the text of prefs.json read into the
// store's entries, in one pass that builds nothing but the entries: repeated
// keys, nesting past a few levels and values of the wrong kind make the file
// damaged, with the reason in words.
#pragma once

#include "engine/storage/preferences.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;

// Either the entries of a well-formed file, or why the file is unusable, in
// words that complete "Preferences: <file> ...".
struct PreferencesText {
    std::optional<PreferenceEntries> entries;
    std::string problem;

    // The game's file is three levels deep at most; anything far deeper is
    // refused before it costs memory.
    static constexpr int kMaxDepth = 32;

    static PreferencesText Read(std::string_view text);
};

} // namespace engine
