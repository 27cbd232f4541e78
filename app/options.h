// app/options.h: the command line of `obverse`.
#pragma once

#include <optional>
#include <string>

struct Options {
    bool headless = false;
    bool editor = false;
    bool verbose = false;
    bool help = false;    // print the usage and the options, and play nothing
    bool version = false; // print the version, and play nothing
    std::optional<std::string> script;
    std::optional<std::string> dataFolder;
    std::optional<std::string> assetsFolder;
    std::optional<std::string> code; // a level code to play instead of the player's level
    std::optional<std::string> date; // "today" for the daily puzzle, YYYY-MM-DD
    // The platform the game behaves as ("linux", "android", "ios", "web"):
    // the store link stands only where the game has a store page.
    std::optional<std::string> platform;
    float deltaSeconds = 1.f / 60.f;
    unsigned seed = 12345;
    int width = 1080;
    int height = 1920;
    bool sizeGiven = false;   // a window takes --size as its size in points
    int frames = 120;         // headless without a script
    bool framesGiven = false; // a window ends after --frames frames
};

// Returns the options, or an error message for a bad command line.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
// The one-paragraph usage printed under a refused command line.
extern const char* const kUsage;
// The usage followed by every option with its meaning, for --help.
std::string HelpText();
