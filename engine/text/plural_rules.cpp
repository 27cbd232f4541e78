// engine/text/plural_rules.cpp: the CLDR integer rules, one small function
// per family of languages.
#include "engine/text/plural_rules.h"

namespace engine {

namespace {

std::string_view BaseOf(std::string_view language) {
    const auto dash = language.find_first_of("-_");
    return dash == std::string_view::npos ? language : language.substr(0, dash);
}

// French, Spanish, Italian and Portuguese write "1 000 000 de coups": a
// whole million (and every multiple of it) takes a form of its own.
bool WholeMillions(std::int64_t i) {
    return i != 0 && i % 1000000 == 0;
}

// Polish and Russian: 2-4 take "few" unless they end a teen (12-14).
bool FewSlavic(std::int64_t i) {
    const auto last = i % 10, lastTwo = i % 100;
    return last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
}

} // namespace

std::string_view PluralFormName(PluralForm form) {
    switch (form) {
    case PluralForm::Zero:
        return "zero";
    case PluralForm::One:
        return "one";
    case PluralForm::Two:
        return "two";
    case PluralForm::Few:
        return "few";
    case PluralForm::Many:
        return "many";
    case PluralForm::Other:
        break;
    }
    return "other";
}

PluralForm PluralFormOf(std::string_view language, std::int64_t n) {
    const std::string_view base = BaseOf(language);
    // The rules read the number's size; a negative count reads as its size.
    const std::int64_t i = n < 0 ? -n : n;
    if (base == "fr" || base == "pt") {
        if (i == 0 || i == 1) return PluralForm::One;
        return WholeMillions(i) ? PluralForm::Many : PluralForm::Other;
    }
    if (base == "es" || base == "it") {
        if (i == 1) return PluralForm::One;
        return WholeMillions(i) ? PluralForm::Many : PluralForm::Other;
    }
    if (base == "pl") {
        if (i == 1) return PluralForm::One;
        return FewSlavic(i) ? PluralForm::Few : PluralForm::Many;
    }
    if (base == "ru") {
        if (i % 10 == 1 && i % 100 != 11) return PluralForm::One;
        return FewSlavic(i) ? PluralForm::Few : PluralForm::Many;
    }
    // English, German, Dutch and Turkish: one, and everything else.
    return i == 1 ? PluralForm::One : PluralForm::Other;
}

} // namespace engine
