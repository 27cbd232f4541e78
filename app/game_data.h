// app/game_data.h: where the desktop game finds the data it ships (the level
// book and the game's settings). An installed game reads them from its own
// prefix, "<prefix>/share/obverse" beside "<prefix>/bin/obverse", wherever the
// prefix is and whatever the working folder; a game run from its build tree
// reads the source tree's assets/, so a developer's edit shows at once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct GameDataPlaces {
    std::filesystem::path program;   // the running program's own file
    std::filesystem::path binDir;    // its folder under the prefix, as installed ("bin")
    std::filesystem::path dataDir;   // the data's folder under the prefix ("share/obverse")
    std::filesystem::path buildTree; // the build tree, empty where there is none
    std::filesystem::path sourceAssets;
};

// The places of this build: the program from /proc/self/exe, the rest as
// configured.
GameDataPlaces ThisBuildsPlaces();

// The folder holding the game's data, or nullopt (with `looked` naming the
// places tried) when there is none: a program copied away from its prefix.
std::optional<std::filesystem::path> FindGameData(const GameDataPlaces& places,
                                                  std::string& looked);
