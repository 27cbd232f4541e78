// engine/text/catalogue.h: every text a player reads, by key, in the
// player's language. Each language is one asset, "<folder>/<tag>.json", a
// flat object of keys and messages (engine/text/message.h):
//     { "play.level": "Level {level}",
//       "moves.count": "{count, plural, one {# move} other {# moves}}" }
// A key the language lacks reads as English; a key English lacks reads as
// itself, with one error line, so a slip shows on screen instead of hiding.
//
// The language is chosen once at start (the player's choice, else the
// system's) and may change while the game runs; Revision() rises with every
// change so what caches a text can tell it is stale.
#pragma once

#include "engine/text/message.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Catalogue {
public:
    // The language every other falls back to, and that a test plays in.
    static constexpr std::string_view kFallback = "en";

    // The game's languages, as the settings card offers them.
    static std::span<const std::string_view> Languages();
    // The first language of `wanted` (the system's or the browser's list, most
    // wanted first: "de_DE.UTF-8", "pt-BR", "fr") that the game speaks, as one
    // of Languages(); empty when none is.
    static std::string Match(std::span<const std::string> wanted);

    // Whether the language can be spoken here: English always, another once
    // its catalogue file is at hand (the phone build ships English alone in
    // its first download).
    static bool Available(std::string_view language);

    static void SetFolder(const std::filesystem::path& folder);
    static void SetLanguage(std::string_view language);
    static const std::string& Language();
    static int Revision();

    // The entry of `key` in the current language, filled with `args`.
    static std::string Text(std::string_view key, TextArgs args = {});
    // The same in a given language (the settings card names each language in
    // its own words).
    static std::string TextIn(std::string_view language, std::string_view key, TextArgs args = {});
    // The same with values made at run time (the phone page's, from JSON).
    static std::string TextWith(std::string_view language, std::string_view key,
                                std::span<const TextArg> args);
    // Whether the language's own file has the key.
    static bool Has(std::string_view language, std::string_view key);
    // Every key and message of a language's own file, read from disk now
    // (the checks of the catalogues compare them).
    static std::vector<std::pair<std::string, std::string>> EntriesOf(std::string_view language);

    // Forgets what was read and goes back to English (a runtime's fresh start).
    static void Reset();
};

// The shorthand the game writes its texts with: Tr("settings.title").
inline std::string Tr(std::string_view key, TextArgs args = {}) {
    return Catalogue::Text(key, args);
}

} // namespace engine
