// engine/text/plural_rules.h: which plural form a whole number takes in each
// of the game's languages, after the Unicode CLDR rules for integers (the
// game counts moves, pieces, stars and days: never fractions).
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class PluralForm { Zero, One, Two, Few, Many, Other };

// The name a catalogue entry gives the form ("one", "few", "other").
std::string_view PluralFormName(PluralForm form);

// The form `n` takes in `language` (a tag such as "pl" or "pt-BR"); a language
// without rules of its own counts as English.
PluralForm PluralFormOf(std::string_view language, std::int64_t n);

} // namespace engine
