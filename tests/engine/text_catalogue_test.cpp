// The catalogue: plural forms by each language's rules, messages filled by
// name, the language found from what the system asks for, and every shipped
// catalogue saying what English says, with the same places to fill.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/text/catalogue.h"
#include "engine/text/message.h"
#include "engine/text/plural_rules.h"
#include "tests/engine/scoped_env.h"
#include "tests/engine/storage_test_folder.h"

namespace {

using engine::Catalogue;
using engine::FormatMessage;
using engine::PluralForm;
using engine::PluralFormOf;

const std::filesystem::path kTexts = std::filesystem::path(OBVERSE_SOURCE_DIR) / "assets" / "text";

TEST(PluralRules, EachLanguageCountsAsItsGrammarDoes) {
    using F = PluralForm;
    const struct {
        const char* language;
        std::vector<std::pair<long, F>> counts;
    } cases[] = {
        {"en", {{0, F::Other}, {1, F::One}, {2, F::Other}, {11, F::Other}, {21, F::Other}}},
        {"de", {{1, F::One}, {0, F::Other}, {101, F::Other}}},
        {"nl", {{1, F::One}, {2, F::Other}}},
        {"tr", {{1, F::One}, {0, F::Other}, {5, F::Other}}},
        // French and Brazilian Portuguese say "0 coup" with the singular,
        // and a whole million takes "de".
        {"fr",
         {{0, F::One},
          {1, F::One},
          {2, F::Other},
          {1000000, F::Many},
          {2000000, F::Many},
          {1000001, F::Other}}},
        {"pt-BR", {{0, F::One}, {1, F::One}, {2, F::Other}, {3000000, F::Many}}},
        {"es", {{0, F::Other}, {1, F::One}, {1000000, F::Many}}},
        {"it", {{0, F::Other}, {1, F::One}, {7, F::Other}}},
        // Polish: 1 ruch, 2-4 ruchy (not 12-14), 5+ ruchów, 22 ruchy, 21 ruchów.
        {"pl",
         {{1, F::One},
          {2, F::Few},
          {4, F::Few},
          {5, F::Many},
          {12, F::Many},
          {14, F::Many},
          {21, F::Many},
          {22, F::Few},
          {0, F::Many},
          {112, F::Many},
          {102, F::Few}}},
        // Russian: 1, 21, 101 ход; 2-4, 22-24 хода; 5-20, 11-14 ходов.
        {"ru",
         {{1, F::One},
          {21, F::One},
          {101, F::One},
          {11, F::Many},
          {111, F::Many},
          {2, F::Few},
          {24, F::Few},
          {12, F::Many},
          {5, F::Many},
          {0, F::Many}}},
        // A language without rules of its own counts as English.
        {"xx", {{1, F::One}, {3, F::Other}}},
    };
    for (const auto& c : cases)
        for (const auto& [n, form] : c.counts)
            EXPECT_EQ(PluralFormOf(c.language, n), form) << c.language << " " << n;
}

TEST(Message, FillsPlacesByNameInTheLanguagesOrder) {
    const struct {
        const char* language;
        const char* message;
        std::string expected;
    } cases[] = {
        {"en", "Page {page} of {pages}", "Page 2 of 5"},
        // A language may put the places the other way round.
        {"tr", "{pages} sayfadan {page}.", "5 sayfadan 2."},
        {"en", "{count, plural, one {# move} other {# moves}}", "1 move"},
        {"pl", "{pages, plural, one {# strona} few {# strony} many {# stron} other {# strony}}",
         "5 stron"},
        {"en", "{count, plural, =1 {a single move} other {# moves}} on page {page}",
         "a single move on page 2"},
        // Braces inside a branch, and '#' standing for the plural's own number.
        {"en", "{pages, plural, one {one page} other {# pages of {page}}}", "5 pages of 2"},
        {"en", "{press, select, tap {Tap} other {Click}} here", "Tap here"},
        {"en", "{press, select, click {Click} other {Press}} here", "Press here"},
        // A missing value stays as written, so the slip shows.
        {"en", "Level {level}", "Level {level}"},
        // '#' outside a plural is just a character.
        {"en", "#{page}", "#2"},
    };
    for (const auto& c : cases) {
        const engine::TextArgs args = {{"page", 2}, {"pages", 5}, {"count", 1}, {"press", "tap"}};
        EXPECT_EQ(FormatMessage(c.language, c.message, args), c.expected) << c.message;
    }
}

TEST(Message, ShapeNamesItsPlacesAndRefusesWhatDoesNotClose) {
    const auto shape = engine::ShapeOf("{a} and {n, plural, one {# {b}} other {# c}}");
    EXPECT_TRUE(shape.wellFormed);
    EXPECT_EQ(shape.names, (std::set<std::string>{"a", "b", "n"}));
    EXPECT_EQ(shape.pluralForms, (std::set<std::string>{"one", "other"}));
    for (const char* bad : {"{a", "a}", "{n, plural, one {x}}", "{n, plural, one x other {y}}",
                            "{n, sort, other {x}}", "{}"})
        EXPECT_FALSE(engine::ShapeOf(bad).wellFormed) << bad;
}

TEST(Catalogue, FindsTheGameLanguageInWhatTheSystemAsksFor) {
    const struct {
        std::vector<std::string> wanted;
        std::string language;
    } cases[] = {
        {{"de_DE.UTF-8"}, "de"},    {{"pt_BR.UTF-8"}, "pt-BR"},
        {{"pt-PT"}, "pt-BR"},       {{"fr-CA", "en-US"}, "fr"},
        {{"ja-JP", "ru-RU"}, "ru"}, {{"tr_TR@euro"}, "tr"},
        {{"NL-be"}, "nl"},          {{"C"}, ""},
        {{"POSIX", "sv_SE"}, ""},   {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Catalogue::Match(c.wanted), c.language);
}

TEST(Catalogue, DesktopReadsTheLocaleVariablesInTheLibrarysOrder) {
    using storage_test::ScopedEnv;
    engine::Device::Reset();
    {
        ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", "pl_PL.UTF-8"),
            lang("LANG", "de_DE.UTF-8"), list("LANGUAGE", "nl:fr");
        EXPECT_EQ(engine::Device::SystemLanguages(),
                  (std::vector<std::string>{"nl", "fr", "pl_PL.UTF-8"}));
    }
    {
        // A plain C locale asks for no language, whatever LANGUAGE lists.
        ScopedEnv all("LC_ALL", "C"), list("LANGUAGE", "ru");
        EXPECT_EQ(Catalogue::Match(engine::Device::SystemLanguages()), "");
    }
}

TEST(Catalogue, ALanguageFallsBackToEnglishAndEnglishToTheKey) {
    storage_test::TempFolder folder;
    {
        std::ofstream out(folder.path() / "de.json");
        out << R"({"levels.page": "Seite {page} von {pages}", "settings.title": 7})";
    }
    Catalogue::Reset();
    Catalogue::SetFolder(folder.path());
    Catalogue::SetLanguage("de");
    EXPECT_EQ(Catalogue::Text("levels.page", {{"page", 1}, {"pages", 3}}), "Seite 1 von 3");
    EXPECT_EQ(Catalogue::TextIn("en", "levels.page", {{"page", 1}, {"pages", 3}}), "Page 1 of 3");
    // A key the language lacks, or whose entry is no text, reads as English.
    EXPECT_EQ(Catalogue::Text("settings.title"), "Settings");
    EXPECT_EQ(Catalogue::Text("no.such.key"), "no.such.key");
    EXPECT_TRUE(Catalogue::Available("de"));
    EXPECT_TRUE(Catalogue::Available("en"));
    EXPECT_FALSE(Catalogue::Available("ru"));
    // A language whose file is missing reads as English.
    Catalogue::SetLanguage("xx");
    EXPECT_EQ(Catalogue::Text("settings.title"), "Settings");
    Catalogue::Reset();
}

// What a language's catalogue must hold: every English key, no other, each
// message well formed with the same places as English's and, where English
// counts, every plural form the language's grammar uses.
TEST(Catalogue, EveryLanguageSaysWhatEnglishSays) {
    const std::map<std::string, std::set<std::string>> formsOf = {
        {"en", {"one", "other"}},       {"de", {"one", "other"}},    {"nl", {"one", "other"}},
        {"tr", {"one", "other"}},       {"it", {"one", "other"}},    {"es", {"one", "other"}},
        {"fr", {"one", "other"}},       {"pt-BR", {"one", "other"}}, {"pl", {"one", "few", "many"}},
        {"ru", {"one", "few", "many"}},
    };
    Catalogue::SetFolder(kTexts);
    const auto english = Catalogue::EntriesOf("en");
    ASSERT_FALSE(english.empty());
    std::map<std::string, engine::MessageShape> englishShapes;
    for (const auto& [key, message] : english)
        englishShapes[key] = engine::ShapeOf(message);
    for (std::string_view language : Catalogue::Languages()) {
        SCOPED_TRACE(std::string(language));
        const auto entries = Catalogue::EntriesOf(language);
        std::set<std::string> keys;
        for (const auto& [key, message] : entries) {
            keys.insert(key);
            const auto found = englishShapes.find(key);
            if (found == englishShapes.end()) {
                ADD_FAILURE() << key << " is not an English key";
                continue;
            }
            const engine::MessageShape shape = engine::ShapeOf(message);
            EXPECT_TRUE(shape.wellFormed) << key << ": " << message;
            EXPECT_EQ(shape.names, found->second.names) << key << ": " << message;
            if (!found->second.pluralForms.empty()) {
                for (const std::string& form : formsOf.at(std::string(language))) {
                    EXPECT_TRUE(shape.pluralForms.contains(form))
                        << key << " lacks the form " << form << ": " << message;
                }
            }
            EXPECT_FALSE(message.empty()) << key;
        }
        for (const auto& [key, shape] : englishShapes)
            EXPECT_TRUE(keys.contains(key)) << key << " is missing";
        // Each language names itself, for the settings card.
        EXPECT_TRUE(keys.contains("language.name"));
    }
}

} // namespace
