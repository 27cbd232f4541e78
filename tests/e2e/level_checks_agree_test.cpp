// The editor and the level tool agree on what leaves a player stuck: the
// levels the editor asks about before saving (no pieces, solved from the
// start, moves that do not solve it) are the ones `obverse-levels validate`
// refuses, and a level the editor saves without a word passes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "editor/level_check.h"
#include "levels/level.h"
#include "levels/level_book_json.h"
#include "levels/level_solver.h"
#include "levels/levels.h"
#include "tests/e2e/shell_run.h"
#include "tests/engine/storage_test_folder.h"

namespace {

using engine::Vector2Int;
using Coords = std::vector<Vector2Int>;
using Pieces = std::vector<PieceData>;

TEST(LevelChecksAgree, TheEditorAsksAboutExactlyTheLevelsTheToolRefuses) {
    constexpr int kCycles = 5;
    const Coords touch{{1, 3}};
    const Pieces scrambled = LevelSolver::Play(
        Pieces{{{0, 0}, false}, {{1, 0}, false}, {{1, 3}, false}, {{2, 0}, false}}, touch, kCycles);
    struct Case {
        const char* what;
        Pieces pieces;
        Coords moves;
        const char* toolSays; // "" for a level the tool passes
    };
    const Pieces two{{{0, 0}, false}, {{1, 0}, true}};
    for (const Case& c : {
             Case{"no pieces", {}, {}, "the piece list is empty"},
             Case{"solved from the start",
                  {{{0, 0}, true}, {{1, 0}, true}},
                  {},
                  "every piece shows the same side at the start"},
             Case{"moves that do not solve it", scrambled, {}, "the stored moves do not solve it"},
             Case{"a move on an empty tile", two, {{3, 3}}, "touches a tile without a piece"},
             Case{"a level that holds", scrambled, touch, ""},
         }) {
        SCOPED_TRACE(c.what);
        storage_test::TempFolder folder;
        const auto book = folder.path() / "Levels.json";
        Levels levels;
        levels.AddOrUpdateLevel(Level(1, c.pieces, c.moves));
        LevelBookJson::Save(book, levels);
        const e2e::ShellOutcome tool = e2e::RunShell(
            fmt::format("'{}' validate '{}' 2>&1", OBVERSE_LEVELS_PROGRAM, book.string()));
        const std::string editor = LevelEditor::LevelFault(c.pieces, c.moves, kCycles);
        EXPECT_EQ(tool.status != 0, !editor.empty()) << tool.output << "\neditor: " << editor;
        if (*c.toolSays) {
            EXPECT_NE(tool.output.find(c.toolSays), std::string::npos) << tool.output;
        }
    }
}

} // namespace
