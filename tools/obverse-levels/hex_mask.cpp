// tools/obverse-levels/hex_mask.cpp: reading and drawing hex masks.
//
// On the lattice a tile centre is q steps up plus r steps to the upper right
// (LevelGeometry::Axial). In the drawing, r is the column and the height in
// half tiles is 2q + r, so line = 2R − (2q + r) and character = 3(r + R).
#include "tools/obverse-levels/hex_mask.h"

#include "levels/level_geometry.h"

#include <fmt/format.h>

#include <algorithm>

namespace HexMask {

namespace {

std::vector<std::string_view> Lines(std::string_view mask) {
    std::vector<std::string_view> lines;
    while (!mask.empty()) {
        auto end = mask.find('\n');
        lines.push_back(mask.substr(0, end));
        if (end == std::string_view::npos) break;
        mask.remove_prefix(end + 1);
    }
    // Raw strings start with a line break and end with an indented quote.
    while (!lines.empty() && lines.front().find_first_not_of(' ') == std::string_view::npos)
        lines.erase(lines.begin());
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string_view::npos)
        lines.pop_back();
    return lines;
}

// The tile drawn at (line, column) on a board of `radius`, if a tile is
// drawn there.
bool TileAt(int line, int column, int radius, LevelGeometry::Axial& axial) {
    if (column % 3 != 0) return false;
    int r = column / 3 - radius;
    int height = 2 * radius - line;
    if ((height - r) % 2 != 0) return false;
    axial = {(height - r) / 2, r};
    return LevelGeometry::Distance(axial, {}) <= radius;
}

// The tiles drawn with one of `marks`, in ascending tile index.
std::vector<engine::Vector2Int> TilesMarked(std::string_view mask, std::string_view marks) {
    auto lines = Lines(mask);
    if (lines.empty() || lines.size() % 4 != 1)
        throw std::invalid_argument(
            fmt::format("a mask has 4R + 1 lines for a radius R, not {}", lines.size()));
    const int radius = static_cast<int>(lines.size() / 4);
    // Masks are indented in the source. The top line holds one tile, the one
    // above the centre, in the middle column: that fixes the indent.
    const std::size_t top = lines.front().find_first_not_of(' ');
    if (top < static_cast<std::size_t>(3 * radius))
        throw std::invalid_argument("line 1: the top tile must be in the middle column");
    const std::size_t indent = top - 3 * radius;
    std::vector<engine::Vector2Int> tiles;
    for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
        std::string_view line = lines[l];
        if (line.size() < indent ||
            line.substr(0, indent).find_first_not_of(' ') != std::string_view::npos)
            throw std::invalid_argument(fmt::format("line {}: drawn left of the board", l + 1));
        line.remove_prefix(indent);
        for (int c = 0; c < 6 * radius + 1; ++c) {
            char ch = c < static_cast<int>(line.size()) ? line[c] : ' ';
            LevelGeometry::Axial axial;
            bool tile = TileAt(l, c, radius, axial);
            if (tile && ch != '#' && ch != '@' && ch != '.')
                throw std::invalid_argument(fmt::format(
                    "line {}, column {}: a tile is drawn here ('#', '@' or '.')", l + 1, c + 1));
            if (!tile && ch != ' ')
                throw std::invalid_argument(
                    fmt::format("line {}, column {}: no tile here, found '{}'", l + 1, c + 1, ch));
            if (tile && marks.find(ch) != std::string_view::npos)
                tiles.push_back(LevelGeometry::FromAxial(axial));
        }
        if (static_cast<int>(line.size()) > 6 * radius + 1 &&
            line.substr(6 * radius + 1).find_first_not_of(' ') != std::string_view::npos)
            throw std::invalid_argument(fmt::format("line {}: drawn right of the board", l + 1));
    }
    std::sort(tiles.begin(), tiles.end(), [](engine::Vector2Int a, engine::Vector2Int b) {
        return LevelGeometry::TileIndex(a) < LevelGeometry::TileIndex(b);
    });
    return tiles;
}

} // namespace

std::vector<engine::Vector2Int> Parse(std::string_view mask) {
    return TilesMarked(mask, "#@");
}

std::vector<engine::Vector2Int> Touched(std::string_view mask) {
    return TilesMarked(mask, "@");
}

std::string Draw(const std::vector<PieceData>& pieces, int radius,
                 const std::vector<engine::Vector2Int>& marked) {
    std::string out;
    for (int l = 0; l < 4 * radius + 1; ++l) {
        std::string line;
        for (int c = 0; c < 6 * radius + 1; ++c) {
            LevelGeometry::Axial axial;
            if (!TileAt(l, c, radius, axial)) {
                line += ' ';
                continue;
            }
            auto tile = LevelGeometry::FromAxial(axial);
            auto piece = std::find_if(pieces.begin(), pieces.end(),
                                      [&](const PieceData& p) { return p.coordinate == tile; });
            bool mark = std::find(marked.begin(), marked.end(), tile) != marked.end();
            char ch = piece == pieces.end() ? '.' : piece->flip ? 'x' : 'o';
            line += mark && ch != '.' ? static_cast<char>(ch - 'a' + 'A') : ch;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

} // namespace HexMask
