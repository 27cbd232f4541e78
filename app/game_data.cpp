// app/game_data.cpp: the installed prefix first, the source tree only for a
// program that lives in its build tree.
#include "app/game_data.h"

#include <algorithm>
#include <iterator>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool HoldsGameData(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "Levels.json", ec) ||
           fs::is_regular_file(folder / "GameSettings.json", ec);
}

// Whether `path` lies inside `folder` (both made absolute and normal).
bool IsInside(const fs::path& path, const fs::path& folder) {
    if (folder.empty()) return false;
    const fs::path p = path.lexically_normal(), f = folder.lexically_normal();
    const auto fEnd = std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first;
    return fEnd == f.end() || (std::next(fEnd) == f.end() && fEnd->empty());
}

} // namespace

GameDataPlaces ThisBuildsPlaces() {
    GameDataPlaces places;
    std::error_code ec;
    places.program = fs::read_symlink("/proc/self/exe", ec);
    places.binDir = OBVERSE_INSTALL_BINDIR;
    places.dataDir = fs::path(OBVERSE_INSTALL_DATADIR) / "obverse";
    places.buildTree = OBVERSE_BINARY_DIR;
    places.sourceAssets = fs::path(OBVERSE_SOURCE_DIR) / "assets";
    return places;
}

std::optional<fs::path> FindGameData(const GameDataPlaces& places, std::string& looked) {
    std::vector<fs::path> tried;
    if (!places.program.empty()) {
        // The prefix: the program's folder less as many levels as the
        // install's bin folder has ("bin" one, "games" one, "lib/x/bin" three).
        fs::path prefix = places.program.parent_path();
        for (const auto& part : places.binDir.relative_path()) {
            if (!part.empty()) prefix = prefix.parent_path();
        }
        tried.push_back(prefix / places.dataDir);
    }
    if (places.program.empty() || IsInside(places.program, places.buildTree))
        tried.push_back(places.sourceAssets);
    looked.clear();
    for (const auto& folder : tried) {
        if (HoldsGameData(folder)) return folder;
        looked += (looked.empty() ? "" : " and ") + folder.string();
    }
    return std::nullopt;
}
