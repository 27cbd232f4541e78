/*
 * Turns the command line into an Options value and builds the texts that explain it. ParseOptions
 * walks the arguments once, left to right, starting from the defaults in Options, and stops at the
 * first one it must refuse, leaving the reason in `error`. Numbers are checked here, while the
 * level code, the date and the platform name pass through as plain text for main to check. The
 * help text comes from a table the parser never reads, so a new option needs a branch in
 * ParseOptions as well as its row.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace {

// The whole text as a whole number within [low, high], or nothing: no sign
// games, no trailing letters, no wrap-around.
std::optional<long long> WholeNumber(const std::string& text, long long low, long long high) {
    long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign, but it does read a minus, so negative
    // numbers are turned away by `low`. "12x" parses as 12 with `at` short of `end`, and a number
    // too big for long long comes back as a problem, not a wrapped value.
    auto [at, problem] = std::from_chars(text.data(), end, value);
    if (problem != std::errc() || at != end || value < low || value > high) return std::nullopt;
    return value;
}

// A side of the window or the headless screen, in pixels.
constexpr long long kMaxSide = 16384;

} // namespace

// The extern declaration in the header gives this const pointer external linkage, which main needs
// to print it. The text ends in a newline because main adds none.
const char* const kUsage =
    "usage: obverse [--editor] [--headless [--script FILE]] [--frames N] [--data DIR]\n"
    "               [--assets DIR] [--dt SECONDS] [--seed N] [--size WxH] [--verbose]\n"
    "               [--code CODE] [--date YYYY-MM-DD] [--platform linux|android|ios|web]\n"
    "       obverse --help | --version\n"
    "Without --headless the game opens a window (540x960 unless --size says\n"
    "otherwise) and plays until it is closed, or for --frames frames.\n";

namespace {

// One row of the help: the option as typed, with its placeholder, and the text wrapped beside it.
struct OptionMeaning {
    const char* option;
    const char* meaning;
};

// Every option of the command line with what it does: the README's table of
// options says the same, so a new option goes into both.
constexpr OptionMeaning kOptionMeanings[] = {
    {"--editor", "start in the level editor"},
    {"--headless", "no window: play frames from a script"},
    {"--script FILE", "the runner script to play (implies --headless)"},
    {"--data DIR", "the folder for progress and settings (default $XDG_DATA_HOME/obverse)"},
    {"--assets DIR", "the folder of the level book and settings (default: share/obverse beside the installed program, or the source tree's assets/ for a build-tree run)"},
    {"--dt SECONDS", "the fixed frame time of headless runs (default 1/60)"},
    {"--seed N", "the random seed"},
    {"--size WxH", "the screen size in pixels (default 1080x1920)"},
    {"--frames N",
     "stop after N frames (headless without a script: play N frames and print the state)"},
    {"--verbose", "write the debug log to stderr"},
    {"--code CODE", "play that level code instead of the player's level (a code that cannot be "
                    "played is refused, exit status 2)"},
    {"--date YYYY-MM-DD",
     "the day the daily puzzle is drawn for (default: today, the device's local date)"},
    {"--platform NAME", "behave as on linux (the default on the desktop), android, ios or web: "
                        "\"Rate us\" and the rating prompt stand only where the game has a "
                        "store page"},
    {"--help", "print this text and exit"},
    {"--version", "print the version and exit"},
};

// The meanings stand in a column beside the options, wrapped at word
// boundaries so the text reads in an 80-column terminal.
constexpr std::size_t kMeaningColumn = 22;
constexpr std::size_t kLineWidth = 79;

// Fills lines greedily, one word at a time, and appends them to `text`, each with its newline.
void AppendOption(std::string& text, const OptionMeaning& entry) {
    std::string line = "  " + std::string(entry.option);
    // Pads to the meaning column: "  --editor" grows from 10 characters to 22. An option too long
    // for the column still gets two spaces, and its meaning then starts further right.
    line.resize(std::max(line.size() + 2, kMeaningColumn), ' ');
    const std::string indent(kMeaningColumn, ' ');
    bool lineEmpty = true; // nothing yet in the meaning column of this line
    std::string_view rest = entry.meaning;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        // The 1 is the space before the word: a line of 74 takes a word of 4 (79) but wraps before
        // one of 5 (80). A word too long for any line is still placed on an empty one, so no blank
        // line is written and the loop always moves on.
        if (!lineEmpty && line.size() + 1 + word.size() > kLineWidth) {
            text += line + "\n";
            line = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) line += ' ';
        line += word;
        lineEmpty = false;
    }
    // The loop writes a line only when the next word overflows it, so the last one is still
    // waiting here.
    text += line + "\n";
}

} // namespace

std::string HelpText() {
    std::string text = kUsage;
    text += "\noptions:\n";
    for (const OptionMeaning& entry : kOptionMeanings)
        AppendOption(text, entry);
    return text;
}

// An option given twice keeps its last value, except that flags can only be switched on.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Moves the loop's own `i` onto the value, so the loop doesn't read it again as an option.
    // Whatever comes next is taken, even another option: "--script --headless" names a script
    // called "--headless".
    auto value = [&](int& i) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            error = std::string(argv[i]) + " needs a value";
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    try {
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            // Whatever follows, the player asked only to read.
            if (a == "--help" || a == "-h") {
                // Returns at once, so later arguments are not looked at, but a bad one before this
                // has already been refused.
                o.help = true;
                return o;
            }
            if (a == "--version") {
                o.version = true;
                return o;
            }
            if (a == "--headless") {
                o.headless = true;
            } else if (a == "--editor") {
                o.editor = true;
            } else if (a == "--verbose") {
                o.verbose = true;
            } else if (a == "--script" || a == "--data" || a == "--assets" || a == "--dt" ||
                       a == "--seed" || a == "--size" || a == "--frames" || a == "--code" ||
                       a == "--date" || a == "--platform") {
                auto v = value(i);
                if (!v) return std::nullopt;
                if (a == "--script") o.script = *v;
                if (a == "--data") o.dataFolder = *v;
                if (a == "--assets") o.assetsFolder = *v;
                if (a == "--code") o.code = *v;
                if (a == "--date") o.date = *v;
                if (a == "--platform") o.platform = *v;
                if (a == "--dt") {
                    std::size_t used = 0;
                    // stod stops at the first character it can't use, so "1/60" gives 1 with
                    // `used` at 1 of 4 and is refused. The range test is written as a negation so
                    // that "nan", which fails every comparison, is refused too.
                    double dt = std::stod(*v, &used);
                    // Shorter frames than this would no longer move the
                    // game's clock, so a wait would never end.
                    if (used != v->size() || !(dt >= 1e-4 && dt <= 1.0)) {
                        error = "--dt takes seconds from 0.0001 to 1, not " + *v;
                        return std::nullopt;
                    }
                    o.deltaSeconds = static_cast<float>(dt);
                }
                if (a == "--seed") {
                    auto seed = WholeNumber(*v, 0, std::numeric_limits<unsigned>::max());
                    if (!seed) {
                        error = "--seed takes a whole number from 0 to 4294967295, not " + *v;
                        return std::nullopt;
                    }
                    o.seed = static_cast<unsigned>(*seed);
                }
                if (a == "--frames") {
                    auto frames = WholeNumber(*v, 0, std::numeric_limits<int>::max());
                    if (!frames) {
                        error = "--frames takes a whole number of frames from 0 to 2147483647, "
                                "not " +
                                *v;
                        return std::nullopt;
                    }
                    o.frames = static_cast<int>(*frames);
                    // Tells an explicit count from the default of 120, which must not close a
                    // window.
                    o.framesGiven = true;
                }
                if (a == "--size") {
                    // Splits at the first x: "1080x1920" gives 1080 and 1920, while "10x20x30"
                    // leaves "20x30" as the height, which is no whole number.
                    const auto x = v->find('x');
                    auto w = x == std::string::npos ? std::nullopt
                                                    : WholeNumber(v->substr(0, x), 1, kMaxSide);
                    auto h = x == std::string::npos ? std::nullopt
                                                    : WholeNumber(v->substr(x + 1), 1, kMaxSide);
                    if (!w || !h) {
                        error = "--size takes WxH with each side from 1 to 16384 pixels, for "
                                "example 1080x1920, not " +
                                *v;
                        return std::nullopt;
                    }
                    o.width = static_cast<int>(*w);
                    o.height = static_cast<int>(*h);
                    o.sizeGiven = true;
                }
            } else {
                error = "unknown option " + a;
                return std::nullopt;
            }
        }
    } catch (const std::exception&) {
        // Reached when stod finds no number at all or one outside double's range, as in "--dt
        // abc".
        error = "a number was expected";
        return std::nullopt;
    }
    // Done after the loop, so --script means headless wherever it stands among the options.
    if (o.script) o.headless = true;
    return o;
}
