// Tests of obverse-levels: the game's book passes validate and matches its
// authored plan, validate reports each kind of broken level, and the command
// line refuses what makes no sense.
#include "levels/daily_puzzle.h"
#include "levels/endless_puzzle.h"
#include "levels/level_book_json.h"
#include "levels/level_code.h"
#include "levels/level_geometry.h"
#include "levels/level_solver.h"
#include "tests/engine/storage_test_folder.h"
#include "tools/obverse-levels/commands.h"
#include "tools/obverse-levels/generator.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using engine::Vector2Int;

// Built from the source folder given at compile time, so the tests find the book from whatever
// folder they are run in.
const std::string kBookPath = std::string(OBVERSE_SOURCE_DIR) + "/assets/Levels.json";

struct Result {
    int code;
    std::string out;
    std::string err;
};

// Runs the tool inside the test process with string streams in place of the console. The arguments
// start at the command, without a program name, and the two streams are kept apart so that tests
// can tell findings from complaints.
Result RunTool(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = ObverseLevels::Run(args, out, err);
    return {code, out.str(), err.str()};
}

// A scratch folder for books written by a test.
class ScratchBook : public ::testing::Test {
protected:
    // Both writers use the same file name, so a second call in a test replaces the book of the
    // first and returns the same path.
    std::string Write(const Levels& book) {
        auto path = (_folder / "Levels.json").string();
        LevelBookJson::Save(path, book);
        return path;
    }
    std::string WriteText(const std::string& text) {
        auto path = (_folder / "Levels.json").string();
        std::ofstream(path) << text;
        return path;
    }

    // Must be declared before _folder, which is a reference to the path this object owns.
    storage_test::TempFolder _scratch;
    const std::filesystem::path& _folder = _scratch.path();
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    // A file that cannot be opened gives an empty string here, not an error, so a comparison with
    // expected text is what catches it.
    text << in.rdbuf();
    return text.str();
}

TEST(GameBook, PassesValidate) {
    Result r = RunTool({"validate", kBookPath});
    EXPECT_EQ(r.code, ObverseLevels::OK) << r.out << r.err;
    EXPECT_EQ(r.out, "levels=240 valid=240 minimal=240\n");
}

TEST(GameBook, IsWhatThePlanGenerates) {
    std::ifstream in(kBookPath);
    std::stringstream stored;
    stored << in.rdbuf();
    // The whole plan is generated again with the default options and compared as text. A change to
    // the plan, the generator or the JSON layout therefore fails here until the book is written
    // anew.
    Levels generated = GenerateBook(LevelPlan(), GeneratorOptions{});
    EXPECT_EQ(LevelBookJson::Serialize(generated), stored.str())
        << "assets/Levels.json is out of date: obverse-levels generate assets/Levels.json";
}

TEST(GameBook, RisesFromOneTouchToHardLevels) {
    Levels book = LevelBookJson::Load(kBookPath);
    auto levels = book.GetEnumerator();
    ASSERT_EQ(levels.size(), 240u);
    // The starts seen so far, each as its pieces in stored order with their sides. Two levels
    // count as the same start only if they list the same pieces in the same order.
    std::set<std::vector<std::tuple<int, int, bool>>> starts;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        EXPECT_EQ(level.LevelNo(), static_cast<int>(i) + 1);
        std::vector<std::tuple<int, int, bool>> start;
        for (const PieceData& p : *level.PieceDatas())
            start.emplace_back(p.coordinate.x, p.coordinate.y, p.flip);
        EXPECT_TRUE(starts.insert(start).second) << "level " << level.LevelNo();
        const std::size_t touches = level.Moves()->size();
        // The bounds overlap on purpose of the ramp: levels 1 and 2 take exactly one touch, those
        // up to 5 at most two, and 46 to 60 at least eight on 35 pieces or more.
        if (level.LevelNo() <= 2) {
            EXPECT_EQ(touches, 1u);
        }
        if (level.LevelNo() <= 5) {
            EXPECT_LE(touches, 2u);
        }
        if (level.LevelNo() >= 46 && level.LevelNo() <= 60) {
            EXPECT_GE(touches, 8u) << "level " << level.LevelNo();
            EXPECT_GE(level.PieceDatas()->size(), 35u) << "level " << level.LevelNo();
        }
    }
}

// Each later chapter keeps to its board and climbs: a level is never more
// than a touch shorter than the one before it (a breather, not a drop),
// each chapter ends longer than it began, the last reaches twenty touches,
// and every shape reaches its board's outer ring, so the board a level
// names is the board it needs.
TEST(GameBook, EachChapterKeepsItsBoardAndClimbs) {
    Levels book = LevelBookJson::Load(kBookPath);
    struct Chapter {
        int first, last, fewestRings, mostRings;
        std::size_t longest;
    } chapters[] = {{61, 120, 3, 4, 11}, {121, 180, 5, 5, 14}, {181, 240, 6, 6, 20}};
    // The fields are the first and last level, the fewest and most rings, and the exact length of
    // the chapter's longest solution.
    for (const Chapter& c : chapters) {
        SCOPED_TRACE(c.first);
        std::size_t previous = 0, first = 0, longest = 0;
        for (int n = c.first; n <= c.last; ++n) {
            const Level level = book.Item(n);
            ASSERT_TRUE(level.PieceDatas()) << n;
            EXPECT_GE(level.Cycles(), c.fewestRings) << n;
            EXPECT_LE(level.Cycles(), c.mostRings) << n;
            int outermost = 0;
            for (const PieceData& p : *level.PieceDatas())
                outermost = std::max(outermost, p.coordinate.x);
            // Cycles counts the centre as a ring of its own, so a board of 5 cycles has rings 0 to
            // 4 and its shape must have a piece in ring 4.
            EXPECT_EQ(outermost, level.Cycles() - 1) << n;
            const std::size_t touches = level.Moves()->size();
            if (n == c.first) first = touches;
            // The comparison is skipped for the first level of a chapter, where previous is still
            // 0, and where the board changes size, as it may within levels 61 to 120. Otherwise a
            // level of 9 touches may be followed by one of 8 but not by one of 7.
            if (previous && level.Cycles() == book.Item(n - 1).Cycles()) {
                EXPECT_GE(touches + 1, previous) << n;
            }
            previous = touches;
            longest = std::max(longest, touches);
        }
        // After the loop, previous holds the touches of the chapter's last level.
        EXPECT_GT(previous, first);
        EXPECT_EQ(longest, c.longest);
    }
}

// The shortest solution counted without the game's solver: the flip rule as
// a matrix over GF(2) from the neighbours alone, eliminated here, and every
// combination of its null space tried, towards both sides.
std::size_t IndependentShortest(const std::vector<PieceData>& pieces, int cycles) {
    using Row = std::bitset<128>; // a touch set over at most 91 pieces, and the side
    const std::size_t n = pieces.size();
    // Maps a tile's index to the place of its piece in the list, which is also its column in the
    // matrix.
    std::map<int, std::size_t> at;
    for (std::size_t i = 0; i < n; ++i)
        at[LevelGeometry::TileIndex(pieces[i].coordinate)] = i;
    std::size_t best = SIZE_MAX;
    // A level is won with every piece on either side, so both goals are solved and the smaller
    // count is kept.
    for (bool goal : {false, true}) {
        // Row i: the touches that turn piece i, and whether it must turn.
        std::vector<Row> rows(n);
        for (std::size_t i = 0; i < n; ++i) {
            // A touch turns the touched piece and its neighbours. Reading the neighbours of piece
            // i as the touches that turn it relies on neighbourhood being mutual. Neighbouring
            // tiles without a piece have no column and are left out.
            rows[i].set(i);
            for (Vector2Int m : LevelGeometry::Neighbours(pieces[i].coordinate, cycles))
                if (auto it = at.find(LevelGeometry::TileIndex(m)); it != at.end())
                    rows[i].set(it->second);
            // Bit 127 is the right-hand side of the equation. It stays clear of the touch columns
            // because a board of 6 cycles has 91 tiles at most. For the line (0,0) unflipped,
            // (1,0) and (2,0) flipped, with the goal unflipped, the sides are 0, 1, 1, and the one
            // solution is to touch (2,0).
            rows[i][127] = pieces[i].flip != goal;
        }
        // For each column, the row that determines its touch; SIZE_MAX marks a column without a
        // pivot, whose touch can be chosen freely.
        std::vector<std::size_t> pivotOf(n, SIZE_MAX);
        std::size_t rank = 0;
        for (std::size_t col = 0; col < n; ++col) {
            // Rows above rank already serve as pivots, so the search for a new one starts below
            // them.
            std::size_t r = rank;
            while (r < n && !rows[r][col])
                ++r;
            // No row left can determine this touch: the column stays free and rank does not
            // advance, so the same row is tried for the next column.
            if (r == n) continue;
            std::swap(rows[r], rows[rank]);
            // The column is cleared above the pivot as well as below it. Each pivot row then holds
            // its own pivot and free columns only, which lets the values be read off directly
            // later. The XOR carries the right-hand side in bit 127 along with it.
            for (std::size_t k = 0; k < n; ++k)
                if (k != rank && rows[k][col]) rows[k] ^= rows[rank];
            pivotOf[col] = rank++;
        }
        // Below rank, all touch columns are zero. A right-hand side of 1 there says that 0 equals
        // 1, so no set of touches reaches this side.
        bool solvable = true;
        for (std::size_t k = rank; k < n; ++k)
            solvable = solvable && !rows[k][127];
        if (!solvable) continue;
        std::vector<std::size_t> free;
        for (std::size_t col = 0; col < n; ++col)
            if (pivotOf[col] == SIZE_MAX) free.push_back(col);
        // The combinations double with every free column; 16 of them mean 65536 tries for one side
        // of one level.
        EXPECT_LE(free.size(), 16u);
        // Each bit of mask sets one free touch. With two free columns the masks 0 to 3 are tried;
        // with none, mask 0 runs once and gives the only solution.
        for (std::uint32_t mask = 0; mask < (1u << free.size()); ++mask) {
            Row x;
            for (std::size_t f = 0; f < free.size(); ++f)
                x[free[f]] = (mask >> f) & 1u;
            for (std::size_t col = 0; col < n; ++col) {
                if (pivotOf[col] == SIZE_MAX) continue;
                const Row& row = rows[pivotOf[col]];
                // A pivot's touch is its right-hand side, inverted once for each free touch that
                // is set and appears in its row. The free touches must all be placed before this
                // loop, as they are the only other bits it reads.
                bool v = row[127];
                for (std::size_t f : free)
                    v ^= row[f] && x[f];
                x[col] = v;
            }
            // Bit 127 of x is never written, so the count covers touches alone.
            best = std::min(best, x.count());
        }
    }
    return best;
}

TEST(GameBook, EveryStoredSolutionIsShortestByAnIndependentCount) {
    const Levels book = LevelBookJson::Load(kBookPath);
    for (const Level& level : book.GetEnumerator()) {
        SCOPED_TRACE(level.LevelNo());
        // Two separate claims are checked: playing the stored moves leaves every piece on one
        // side, and their number equals the shortest found above. Either could hold without the
        // other.
        EXPECT_TRUE(LevelSolver::IsUniform(
            LevelSolver::Play(*level.PieceDatas(), *level.Moves(), level.Cycles())));
        EXPECT_EQ(IndependentShortest(*level.PieceDatas(), level.Cycles()), level.Moves()->size());
    }
}

// The opening levels teach by showing: level 1's touch turns three pieces
// over and leaves the rest, and level 3 is won by a touch towards either side.
TEST(GameBook, TheOpeningLevelsShowTheRule) {
    Levels book = LevelBookJson::Load(kBookPath);
    auto levels = book.GetEnumerator();
    ASSERT_GE(levels.size(), 3u);
    // Compares the lists place by place, so it relies on Play returning the pieces in the order it
    // was given them.
    auto turned = [](const std::vector<PieceData>& before, const std::vector<PieceData>& after) {
        int count = 0;
        for (std::size_t i = 0; i < before.size(); ++i)
            count += before[i].flip != after[i].flip;
        return count;
    };
    const std::vector<PieceData>& first = *levels[0].PieceDatas();
    const auto solved = LevelSolver::Play(first, *levels[0].Moves(), PLAN_CYCLES);
    EXPECT_TRUE(LevelSolver::IsUniform(solved));
    EXPECT_EQ(turned(first, solved), 3);
    // Some pieces must stay as they were, or the player could take a touch to turn the whole
    // board.
    EXPECT_LT(turned(first, solved), static_cast<int>(first.size()));

    // Level 3: some one-touch solve ends on each side.
    const std::vector<PieceData>& third = *levels[2].PieceDatas();
    std::set<bool> sides;
    // Every piece is tried as the only touch, always from the same start. Once the result is
    // uniform, the first piece's side speaks for all of them.
    for (const PieceData& p : third) {
        const auto after = LevelSolver::Play(third, std::vector{p.coordinate}, PLAN_CYCLES);
        if (LevelSolver::IsUniform(after)) sides.insert(after.front().flip);
    }
    EXPECT_EQ(sides, (std::set<bool>{false, true}));
}

// Shorthand for a level that has both lists. Levels lacking one are built with Level directly,
// since a missing list and an empty one are reported differently.
Level Record(int number, std::vector<PieceData> pieces, std::vector<Vector2Int> moves) {
    return Level(number, std::move(pieces), std::move(moves));
}

TEST_F(ScratchBook, ValidateReportsEveryKindOfBrokenLevel) {
    // A line of three tiles (0,0)-(1,0)-(2,0): touching (2, 0) flips (2, 0)
    // and (1, 0).
    const std::vector<PieceData> line{{{0, 0}, false}, {{1, 0}, true}, {{2, 0}, true}};
    // Records 5, 6, 7, 9, 11, 13 and 20 reuse the line that is fine in level 1, so each differs
    // from it only in its moves or its number.
    Levels book({
        Record(1, line, {{2, 0}}),                                     // fine
        Record(2, {{{5, 0}, true}, {{0, 0}, false}}, {{0, 0}}),        // off the board
        Record(3, {{{1, 1}, true}, {{1, 1}, false}}, {{1, 1}}),        // two on one tile
        Record(4, {{{0, 0}, true}, {{3, 3}, true}}, {{0, 0}, {3, 3}}), // solved at the start
        Record(5, line, {{1, 1}}),                                     // touches an empty tile
        Record(6, line, {{0, 0}}),                                     // does not solve it
        Record(7, line, {{2, 0}, {0, 0}, {0, 0}}),                     // solves it, not shortest
        Level(8, std::nullopt, std::vector<Vector2Int>{}),             // no pieces
        Level(9, line, std::nullopt),                                  // no moves
        Record(9, line, {{2, 0}}),                                     // 9 twice
        Record(11, line, {{2, 0}}),                                    // 10 missing
        Record(12, {}, {}),                                            // an empty piece list
        Record(13, line, {{7, 0}}),                                    // a move off the board
        Record(20, line, {{2, 0}}),                                    // 14 to 19 missing
    });
    Result r = RunTool({"validate", Write(book)});
    EXPECT_EQ(r.code, ObverseLevels::PROBLEMS);
    // Findings on single levels come first, in book order, then those on the book as a whole, then
    // the totals. Five levels are valid: 1, 7, the second 9, 11 and 20. Level 7 solves its board
    // with two touches that cancel out, so it is valid but not minimal, which leaves four. The
    // shape line also names levels whose moves are broken, since it looks at the pieces alone.
    EXPECT_EQ(r.out, "level 2: piece (5, 0) lies outside a board of 5 cycles\n"
                     "level 3: more than one piece on tile (1, 1)\n"
                     "level 4: every piece shows the same side at the start\n"
                     "level 5: move 1 (1, 1) touches a tile without a piece\n"
                     "level 6: the stored moves do not solve it\n"
                     "level 7: the stored solution has 3 touches, the shortest 1: (2, 0)\n"
                     "level 8: no piece list\n"
                     "level 9: no solution stored\n"
                     "level 12: the piece list is empty\n"
                     "level 13: move 1 (7, 0) lies outside a board of 5 cycles\n"
                     "book: levels 1, 5, 6, 7, 9, 9, 11, 13 and 20 stand on one shape (turned or "
                     "mirrored)\n"
                     "book: level 9 appears 2 times\n"
                     "book: no levels 10, 14 to 19 (numbers run to 20)\n"
                     "levels=14 valid=5 minimal=4\n");

    // The same pieces fit a board of 6 cycles.
    Levels wide({Record(1, {{{5, 0}, true}, {{0, 0}, false}}, {{0, 0}})});
    // Without the option, validate assumes 5 cycles, whose outermost ring is 4. With 6, ring 5 is
    // on the board, and touching the centre turns only the centre, which makes the two pieces
    // match.
    r = RunTool({"validate", Write(wide), "--cycles", "6"});
    EXPECT_EQ(r.code, ObverseLevels::OK) << r.out;
}

TEST_F(ScratchBook, ValidateNamesMissingNumbersAsRunsHoweverLargeTheyAre) {
    const std::vector<PieceData> line{{{0, 0}, false}, {{1, 0}, true}, {{2, 0}, true}};
    // The second number is the largest a 32-bit int can hold. A check that listed or stored each
    // missing number would take far too long here, and one that counted past the last level would
    // overflow.
    std::vector<Level> levels{Record(1, line, {{2, 0}}), Record(2147483647, line, {{2, 0}})};
    Result r = RunTool({"validate", Write(Levels(levels))});
    EXPECT_EQ(r.code, ObverseLevels::PROBLEMS);
    EXPECT_EQ(r.out, "book: levels 1 and 2147483647 stand on one shape (turned or mirrored)\n"
                     "book: no levels 2 to 2147483646 (numbers run to 2147483647)\n"
                     "levels=2 valid=2 minimal=2\n");

    // Many gaps still make one line: the first eight, then how many more.
    // The levels stand on shapes of their own: a column growing by a tile.
    levels.clear();
    // Takes the odd numbers 1 to 39, which makes 20 levels with 19 gaps between them: eight are
    // named and 11 are counted.
    for (int n = 1; n <= 40; n += 2) {
        std::vector<PieceData> pieces;
        // The column has 3 pieces for level 1 and 22 for level 39, so no two shapes are alike.
        // Only its first two pieces are flipped, and touching (0, 0) turns just those two, which
        // solves each level in one touch.
        for (int i = 0, count = 3 + n / 2; i < count; ++i)
            pieces.push_back({{i, 0}, i < 2});
        levels.push_back(Record(n, pieces, {{0, 0}}));
    }
    // The longest column reaches ring 21, far beyond the usual 5 cycles, so the board is set to
    // 64.
    r = RunTool({"validate", Write(Levels(levels)), "--cycles", "64"});
    EXPECT_EQ(r.out, "book: no levels 2, 4, 6, 8, 10, 12, 14, 16 and 11 more gaps (numbers run "
                     "to 39)\n"
                     "levels=20 valid=20 minimal=20\n");
}

// Only a regular file is a book: a FIFO (no writer would ever come), a
// device that never ends and a folder are refused at once, each named.
TEST_F(ScratchBook, EveryCommandRefusesWhatIsNoRegularFileWithoutWaiting) {
    const std::string fifo = (_folder / "Levels.json").string();
    // An ASSERT, because without the FIFO the first case would test a missing file instead.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {fifo, "not a regular file but a FIFO"},
        {"/dev/zero", "not a regular file but a character device"},
        {_folder.string(), "cannot be read"},
    };
    // Every path is tried with each command here that reads a book. Those that take a level number
    // get 1, so that the path is the only thing wrong.
    for (const auto& [path, reason] : cases)
        for (const std::vector<std::string>& args : {std::vector<std::string>{"validate", path},
                                                     {"solve", path, "1"},
                                                     {"show", path, "1"},
                                                     {"code", path, "1"}}) {
            SCOPED_TRACE(args[0] + " " + path);
            const Result r = RunTool(args);
            // Only failure is asked for, not which exit code; the message must name both the path
            // and the reason.
            EXPECT_NE(r.code, ObverseLevels::OK);
            EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
        }
}

TEST_F(ScratchBook, ValidateRefusesBooksTheGameCannotUse) {
    struct Case {
        const char* text;
        std::string out, err;
    };
    // An empty book loads, so its problem is a finding on the output stream. The others fail while
    // loading: they print no findings and no totals, only a complaint. Columns count from 1, and
    // an unknown word is reported just past its end: tru fills columns 25 to 27, and the message
    // says 28.
    const Case cases[] = {
        {R"({"version": 1, "_levels": []})",
         "book: holds no levels; the game needs at least level 1\nlevels=0 valid=0 minimal=0\n",
         ""},
        {R"({"_levels": [], "_levels": [{"_level": 1}]})", "",
         ": top level: the key \"_levels\" appears more than once\n"},
        {R"({"_levels": [{"_level": 1, "_moves": [], "_level": 2}]})", "",
         ": _levels[0]: the key \"_level\" appears more than once\n"},
        {R"({"_levels": [{"_level": 1, "_pieceDatas": [{"coordinate": {"x": 0, "y": 0, "x": 1},)"
         R"( "flip": true}]}]})",
         "", ": _levels[0]._pieceDatas[0].coordinate: the key \"x\" appears more than once\n"},
        {R"({"_levels": [{"_level": tru}]})", "",
         ": line 1, column 28: not valid JSON (unknown word \"tru\")\n"},
        {R"({"_levels": [)", "",
         ": line 1, column 14: not valid JSON (the text ends where a value should be)\n"},
    };
    for (const Case& c : cases) {
        const std::string path = WriteText(c.text);
        Result r = RunTool({"validate", path});
        EXPECT_EQ(r.code, ObverseLevels::PROBLEMS) << c.text;
        EXPECT_EQ(r.out, c.out) << c.text;
        // Complaints begin with the tool's name and the path, which is known only once the file is
        // written, so the table holds just the rest.
        EXPECT_EQ(r.err, c.err.empty() ? "" : "obverse-levels: " + path + c.err) << c.text;
    }
}

TEST_F(ScratchBook, GenerateReplacesABookOnlyWhenToldAndKeepsTheOldOne) {
    const std::string path = WriteText("the designer's own book");
    Result r = RunTool({"generate", path});
    EXPECT_EQ(r.code, ObverseLevels::PROBLEMS);
    EXPECT_EQ(r.err, "obverse-levels: " + path +
                         " exists; add --force to replace it (the old file is then kept as a "
                         "backup)\n");
    // The refused run must not have touched the file.
    EXPECT_EQ(ReadText(path), "the designer's own book");

    r = RunTool({"generate", path, "--force"});
    EXPECT_EQ(r.code, ObverseLevels::OK) << r.err;
    EXPECT_NE(r.out.find("kept the old " + path + " as " + path + ".bak\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(ReadText(path + ".bak"), "the designer's own book");
    EXPECT_EQ(LevelBookJson::Load(path).Count(), 240u);

    // A second run keeps the first backup too.
    r = RunTool({"generate", path, "--force"});
    // The first backup name is taken by now, so the book written by the first forced run goes to
    // .bak2. That is why .bak still holds the designer's text and .bak2 holds 240 levels.
    EXPECT_EQ(r.code, ObverseLevels::OK) << r.err;
    EXPECT_EQ(ReadText(path + ".bak"), "the designer's own book");
    EXPECT_EQ(LevelBookJson::Load(path + ".bak2").Count(), 240u);
}

TEST_F(ScratchBook, SolveAndShowOneLevel) {
    const std::vector<PieceData> line{{{0, 0}, false}, {{1, 0}, true}, {{2, 0}, true}};
    // The only level is numbered 3, so the commands must look it up by its number and not by its
    // place in the book.
    std::string path = Write(Levels({Record(3, line, {{2, 0}})}));
    Result r = RunTool({"solve", path, "3"});
    EXPECT_EQ(r.code, ObverseLevels::OK) << r.err;
    // Touching (2, 0) turns it and (1, 0) back, which leaves all three pieces unflipped.
    EXPECT_EQ(r.out, "(2, 0)\ntouches=1 final=unflipped minimal=yes\n");

    r = RunTool({"show", path, "3", "--cycles", "3"});
    EXPECT_EQ(r.code, ObverseLevels::OK) << r.err;
    // The line of three on a board of 3 cycles, the tile (2, 0) touched.
    const std::string drawing = "      X\n"
                                "   .     .\n"
                                ".     x     .\n"
                                "   .     .\n"
                                ".     o     .\n"
                                "   .     .\n"
                                ".     .     .\n"
                                "   .     .\n"
                                "      .\n";
    EXPECT_EQ(r.out, "level 3: 3 pieces, 1 stored moves\n" + drawing);

    // Moves that no piece stands on are named, not dropped.
    path = Write(Levels({Record(3, line, {{2, 0}, {9, 1}, {1, 2}})}));
    r = RunTool({"show", path, "3", "--cycles", "3"});
    EXPECT_EQ(r.code, ObverseLevels::OK) << r.err;
    // The drawing is the same as before, since neither extra move has a piece to mark. Moves are
    // numbered from 1 in stored order, so the faulty ones are 2 and 3.
    EXPECT_EQ(r.out, "level 3: 3 pieces, 3 stored moves\n" + drawing +
                         "move 2 (9, 1) lies outside a board of 3 cycles\n"
                         "move 3 (1, 2) touches a tile without a piece\n");

    // The argument is well formed and the book lacks the level, so this is a problem with the
    // book, not a usage error.
    r = RunTool({"solve", path, "4"});
    EXPECT_EQ(r.code, ObverseLevels::PROBLEMS);
    EXPECT_EQ(r.err, "obverse-levels: " + path + " has no level 4\n");
}

TEST_F(ScratchBook, CommandLineErrors) {
    // The file holds a bad book on purpose. The cases with wrong options must still get their
    // usage error, which shows that the arguments are checked before the book is read.
    std::string path = WriteText("{\"_levels\": [{\"_level\": true}]}");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err; // the start of the complaint
    };
    const Case cases[] = {
        {{}, ObverseLevels::USAGE, "usage: obverse-levels validate FILE"},
        {{"check", path}, ObverseLevels::USAGE, "obverse-levels: unknown command check\n"},
        {{"validate"}, ObverseLevels::USAGE, "usage:"},
        {{"validate", path, "--seed", "1"},
         ObverseLevels::USAGE,
         "obverse-levels: unknown option --seed\n"},
        {{"validate", path, "--cycles"},
         ObverseLevels::USAGE,
         "obverse-levels: --cycles needs a value\n"},
        {{"validate", path, "--cycles", "0"},
         ObverseLevels::USAGE,
         "obverse-levels: --cycles takes a number from 1 to 64, not 0\n"},
        {{"solve", path, "two"},
         ObverseLevels::USAGE,
         "obverse-levels: LEVEL is a level number, not two\n"},
        {{"validate", path},
         ObverseLevels::PROBLEMS,
         "obverse-levels: " + path + ": _levels[0]._level: expected an integer, found true\n"},
        {{"validate", path + ".missing"},
         ObverseLevels::PROBLEMS,
         "obverse-levels: " + path + ".missing: cannot be opened\n"},
        {{"generate", path, "--seed", "-3"},
         ObverseLevels::USAGE,
         "obverse-levels: --seed takes a number, not -3\n"},
    };
    for (const Case& c : cases) {
        Result r = RunTool(c.args);
        // The command as typed, used only to label a failure.
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        EXPECT_EQ(r.code, c.code) << line;
        // Compares just the start of the complaint, so the full usage text can grow without
        // changing this table.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << line << "\n" << r.err;
    }
    // Asking for help succeeds, while giving no arguments at all, the first case above, is a usage
    // error.
    EXPECT_EQ(RunTool({"--help"}).code, ObverseLevels::OK);
}

TEST_F(ScratchBook, CodeAndDecodeCarryALevelBothWays) {
    Result code = RunTool({"code", kBookPath, "42"});
    ASSERT_EQ(code.code, ObverseLevels::OK) << code.err;
    ASSERT_EQ(code.out.back(), '\n');
    // Drops the newline that ends the output, leaving the bare code to compare and to pass on to
    // decode.
    const std::string text = code.out.substr(0, code.out.size() - 1);
    EXPECT_EQ(text, LevelCode::Encode(LevelBookJson::Load(kBookPath).Item(42)));

    Result decoded = RunTool({"decode", text});
    ASSERT_EQ(decoded.code, ObverseLevels::OK) << decoded.err;
    Levels one = LevelBookJson::Parse(decoded.out);
    ASSERT_EQ(one.Count(), 1u);
    // The code does not carry the level's number: level 42 comes back as level 1 of a book of its
    // own, so the pieces are compared and not the whole level.
    EXPECT_EQ(one.Item(1).PieceDatas(), LevelBookJson::Load(kBookPath).Item(42).PieceDatas());
    // What decode prints is a book the tool accepts.
    EXPECT_EQ(RunTool({"validate", WriteText(decoded.out)}).code, ObverseLevels::OK);

    // Changes one character and makes sure that it really differs: a 7 becomes an 8, and anything
    // else becomes a 7.
    std::string slip = text;
    slip[8] = slip[8] == '7' ? '8' : '7';
    // Refused input, as the game's own refusal of the code exits.
    Result bad = RunTool({"decode", slip});
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err, "obverse-levels: The code does not check out: a letter is wrong or "
                       "missing, or two are swapped.\n");
    // A refused code must leave nothing on the output, where a script might take it for a book.
    EXPECT_EQ(bad.out, "");

    const std::vector<PieceData> uniform{{{0, 0}, true}, {{1, 0}, true}};
    // The level has pieces and an empty move list, so it is written without trouble; the refusal
    // comes when its code is asked for.
    Result solved = RunTool({"code", Write(Levels({Record(1, uniform, {})})), "1"});
    EXPECT_EQ(solved.code, ObverseLevels::PROBLEMS);
    EXPECT_EQ(solved.err, "obverse-levels: level 1: Every piece already shows the same side: "
                          "there is nothing to solve.\n");
}

TEST_F(ScratchBook, DailyAndEndlessPrintBooksThatValidate) {
    Result daily = RunTool({"daily", "2027-03-14"});
    ASSERT_EQ(daily.code, ObverseLevels::OK) << daily.err;
    // The same date must give the same text on every run, and the next day a different one.
    EXPECT_EQ(RunTool({"daily", "2027-03-14"}).out, daily.out);
    EXPECT_NE(RunTool({"daily", "2027-03-15"}).out, daily.out);
    // Ties the tool to the game: what it prints is the puzzle DailyPuzzle makes for that date.
    EXPECT_EQ(daily.out, LevelBookJson::Serialize(Levels({DailyPuzzle::ForDate({2027, 3, 14})})));
    Result valid = RunTool({"validate", WriteText(daily.out)});
    EXPECT_EQ(valid.out, "levels=1 valid=1 minimal=1\n");

    Result endless = RunTool({"endless", "hard", "--seed", "7", "--count", "5"});
    ASSERT_EQ(endless.code, ObverseLevels::OK) << endless.err;
    valid = RunTool({"validate", WriteText(endless.out)});
    EXPECT_EQ(valid.out, "levels=5 valid=5 minimal=5\n");
    // The printed book numbers its levels from 1, while EndlessPuzzle::Make counts from 0, so
    // level 5 is compared with index 4.
    EXPECT_EQ(LevelBookJson::Parse(endless.out).Item(5),
              EndlessPuzzle::Make(EndlessDifficulty::Hard, 7, 4));

    // 2027 is no leap year, so 29 February is well written but not a day. The last case uses an
    // option that endless takes and daily does not.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"daily", "2027-02-29"},
         "obverse-levels: 2027-02-29 is not a day of the calendar written YYYY-MM-DD\n"},
        {{"daily"}, "usage:"},
        {{"decode"}, "usage:"},
        {{"code", kBookPath}, "usage:"},
        {{"endless", "extreme"},
         "obverse-levels: the difficulty is easy, medium or hard, not extreme\n"},
        {{"endless", "easy", "--count", "0"},
         "obverse-levels: --count takes a number from 1 to 10000, not 0\n"},
        {{"daily", "2027-01-01", "--seed", "3"}, "obverse-levels: unknown option --seed\n"},
    };
    for (const Case& c : cases) {
        Result r = RunTool(c.args);
        EXPECT_EQ(r.code, ObverseLevels::USAGE) << c.args[0];
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
    }
}

TEST(Generator, RefusesPlansItCannotMake) {
    // A shortest solution touches a piece at most once, so two pieces can never need three
    // touches, and the plan is refused by counting alone.
    const PlannedLevel tooLong[] = {{"pair", 3, "   #\n.     .\n   #\n.     .\n   .\n"}};
    const PlannedLevel crooked[] = {{"crooked", 1, "   #\n.  #  .\n   #\n.     .\n   .\n"}};
    // Two neighbours always flip together: one touch can never leave them
    // uneven, so no scramble yields a level.
    const PlannedLevel even[] = {{"pair", 1, "   #\n.     .\n   #\n.     .\n   .\n"}};
    // Marked touches fix the start: the count must agree, and the start they
    // make must be a level of that length.
    const PlannedLevel miscounted[] = {{"marked", 2, "   @\n.     .\n   #\n.     .\n   #\n"}};
    // The marked centre turns itself and both its neighbours, so the three pieces all start on the
    // same side and there is nothing to solve.
    const PlannedLevel uniform[] = {{"marked", 1, "   #\n.     .\n   @\n.     .\n   #\n"}};
    GeneratorOptions options;
    // Few tries keep the hopeless search short. The number also appears in the expected message,
    // so the two must change together.
    options.attempts = 50;
    struct Case {
        // A span only points at its levels, so the arrays above must stay alive while the table is
        // used.
        std::span<const PlannedLevel> plan;
        const char* message;
    };
    const Case cases[] = {
        {tooLong, "level 1 (pair): 3 touches on 2 pieces"},
        {crooked, "level 1 (crooked): mask line 2, column 4: no tile here, found '#'"},
        {even, "level 1 (pair): no scramble in 50 tries has a shortest solution of 1 touches"},
        {miscounted, "level 1 (marked): 2 touches planned, 1 marked"},
        {uniform, "level 1 (marked): the marked touches make a start that is uniform, taken, or "
                  "solved in fewer touches"},
    };
    for (const Case& c : cases) {
        try {
            GenerateBook(c.plan, options);
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace
