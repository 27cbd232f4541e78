// Tests of level codes: every level of the game's book comes back from its
// code, a full board fits the length a player can type, every slip of one
// letter or of two neighbouring letters is refused, and each kind of bad code
// gets its own message. Crafted codes are built from the layout the header
// documents, with a check of their own, so the format is pinned from outside.
#include "levels/level_code.h"

#include "levels/level_book_json.h"
#include "levels/level_geometry.h"
#include "levels/level_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace {

using engine::Vector2Int;

const std::string kBookPath = std::string(OBVERSE_SOURCE_DIR) + "/assets/Levels.json";
constexpr std::string_view kLetters = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

std::vector<PieceData> ByTile(std::vector<PieceData> pieces) {
    std::sort(pieces.begin(), pieces.end(), [](const PieceData& a, const PieceData& b) {
        return LevelGeometry::TileIndex(a.coordinate) < LevelGeometry::TileIndex(b.coordinate);
    });
    return pieces;
}

// The tiles touched an odd number of times.
std::set<int> TouchSet(const std::vector<Vector2Int>& moves) {
    std::set<int> set;
    for (auto m : moves) {
        int t = LevelGeometry::TileIndex(m);
        if (!set.erase(t)) set.insert(t);
    }
    return set;
}

std::string CodeOfBookLevel(int number) {
    return LevelCode::Encode(LevelBookJson::Load(kBookPath).Item(number));
}

// A code written by hand from the documented layout: presence of tiles 0 to
// 63 (version 2: the board's rings less three in two bits, then presence of
// its tiles), sides, touches, zero padding, and a CRC-10 over the version
// letter and the body.
std::string Craft(const std::vector<bool>& bits, int version = 1) {
    std::vector<int> letters((bits.size() + 4) / 5, 0);
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i]) letters[i / 5] |= 1 << (4 - i % 5);
    std::uint32_t r = 0;
    auto feed = [&r](int letter) {
        for (int b = 4; b >= 0; --b) {
            r = (r << 1) | ((letter >> b) & 1);
            if (r & 0x400) r ^= 0x633;
        }
    };
    feed(version);
    for (int l : letters)
        feed(l);
    feed(0);
    feed(0);
    letters.push_back(static_cast<int>(r >> 5));
    letters.push_back(static_cast<int>(r & 31));
    std::string code = "OB" + std::to_string(version) + "-";
    for (int l : letters)
        code += kLetters[static_cast<std::size_t>(l)];
    return code;
}

// Bits of a level: pieces on `tiles` with `sides` and `touched` in tile order.
std::vector<bool> Bits(const std::vector<int>& tiles, const std::vector<bool>& sides,
                       const std::vector<bool>& touched) {
    std::vector<bool> bits(64, false);
    for (int t : tiles)
        bits[static_cast<std::size_t>(t)] = true;
    bits.insert(bits.end(), sides.begin(), sides.end());
    bits.insert(bits.end(), touched.begin(), touched.end());
    return bits;
}

std::string DecodeError(const std::string& code) {
    try {
        LevelCode::Decode(code);
    } catch (const LevelCodeError& e) {
        return e.what();
    }
    return "(decoded)";
}

TEST(LevelCode, EveryBookLevelComesBackFromItsCode) {
    Levels book = LevelBookJson::Load(kBookPath);
    ASSERT_EQ(book.Count(), 240u);
    std::set<std::string> codes;
    for (const Level& level : book.GetEnumerator()) {
        SCOPED_TRACE(level.LevelNo());
        std::string code = LevelCode::Encode(level);
        // 44 letters for the five-ring board at most, 61 for six rings.
        EXPECT_LE(code.size(), level.Cycles() == 6 ? 65u : 48u);
        EXPECT_EQ(LevelCode::Decode(code).Cycles(), level.Cycles());
        EXPECT_TRUE(codes.insert(code).second) << "two levels share " << code;
        for (char c : code)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-') << code;
        Level back = LevelCode::Decode(code, level.LevelNo());
        EXPECT_EQ(back.LevelNo(), level.LevelNo());
        EXPECT_EQ(*back.PieceDatas(), ByTile(*level.PieceDatas()));
        // The book's solutions are shortest, so the code's touches are kept.
        EXPECT_EQ(TouchSet(*back.Moves()), TouchSet(*level.Moves()));
        EXPECT_EQ(back.Moves()->size(), level.Moves()->size());
    }
}

TEST(LevelCode, AFullBoardFitsFortyEightLetters) {
    std::vector<PieceData> pieces;
    for (int i = 0; i < 61; ++i)
        pieces.push_back({LevelGeometry::CoordinateAt(i), false});
    std::vector<Vector2Int> touches{{4, 0}, {4, 13}, {3, 7}, {2, 5}, {0, 0}};
    auto start = LevelSolver::Play(pieces, touches, 5);
    std::string code = LevelCode::Encode(Level(1, start, touches));
    EXPECT_EQ(code.size(), 44u);
    EXPECT_EQ(code.substr(0, 4), "OB1-");
    EXPECT_EQ(*LevelCode::Decode(code).PieceDatas(), start);
}

// Whether two spellings of a letter at place `at` mean the same: case, and
// I, L for 1 and O for 0 after the version's "OB".
bool SameLetter(std::size_t at, char a, char b) {
    auto fold = [at](char c) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (at >= 2 && (c == 'I' || c == 'L')) return '1';
        if (at >= 2 && c == 'O') return '0';
        return c;
    };
    return fold(a) == fold(b);
}

TEST(LevelCode, EverySlipOfOneLetterIsCaught) {
    for (int number : {1, 37, 60}) {
        const std::string code = CodeOfBookLevel(number);
        const Level level = LevelCode::Decode(code);
        SCOPED_TRACE(code);
        for (std::size_t at = 0; at < code.size(); ++at) {
            for (int c = 1; c < 256; ++c) {
                if (c == static_cast<unsigned char>(code[at])) continue;
                std::string slip = code;
                slip[at] = static_cast<char>(c);
                if (SameLetter(at, code[at], static_cast<char>(c))) {
                    EXPECT_EQ(LevelCode::Decode(slip), level) << slip;
                    continue;
                }
                EXPECT_THROW(LevelCode::Decode(slip), LevelCodeError)
                    << "letter " << at + 1 << " as " << c << ": " << slip;
            }
            if (at + 1 < code.size() && code[at] != code[at + 1]) {
                std::string swapped = code;
                std::swap(swapped[at], swapped[at + 1]);
                EXPECT_THROW(LevelCode::Decode(swapped), LevelCodeError) << swapped;
            }
            // The hyphen may be left out; any other letter may not.
            std::string dropped = code;
            dropped.erase(at, 1);
            if (at != 3) {
                EXPECT_THROW(LevelCode::Decode(dropped), LevelCodeError) << dropped;
            }
        }
    }
}

// A level of another board than the five-ring one is written as version 2,
// which carries its board; the five-ring board keeps version 1, so a game
// that reads only version 1 still plays those codes.
TEST(LevelCode, EveryBoardSizeComesBackWithItsBoard) {
    for (int cycles = ILevel::MIN_CYCLES; cycles <= ILevel::MAX_CYCLES; ++cycles) {
        SCOPED_TRACE(cycles);
        std::vector<PieceData> pieces;
        for (int i = 0, n = LevelGeometry::TileCount(cycles); i < n; ++i)
            pieces.push_back({LevelGeometry::CoordinateAt(i), false});
        // The last tile of the outer ring and the centre.
        const std::vector<Vector2Int> touches{LevelGeometry::CoordinateAt(pieces.size() - 1),
                                              {0, 0}};
        const auto start = LevelSolver::Play(pieces, touches, cycles);
        const std::string code = LevelCode::Encode(Level(1, start, touches, cycles));
        EXPECT_EQ(code.substr(0, 4), cycles == 5 ? "OB1-" : "OB2-");
        const Level back = LevelCode::Decode(code);
        EXPECT_EQ(back.Cycles(), cycles);
        EXPECT_EQ(*back.PieceDatas(), start);
        EXPECT_EQ(TouchSet(*back.Moves()), TouchSet(touches));
    }
    // Version 2 by hand: a three-ring board ("00") with a column of three
    // pieces from the centre up, the lower two flipped: touching the centre
    // turns them back.
    std::vector<bool> bits{false, false};
    std::vector<bool> present(19, false);
    present[0] = present[1] = present[7] = true;
    bits.insert(bits.end(), present.begin(), present.end());
    for (bool b : {true, true, false, true, false, false})
        bits.push_back(b);
    const Level small = LevelCode::Decode(Craft(bits, 2));
    EXPECT_EQ(small.Cycles(), 3);
    EXPECT_EQ(*small.PieceDatas(),
              (std::vector<PieceData>{{{0, 0}, true}, {{1, 0}, true}, {{2, 0}, false}}));
    EXPECT_EQ(*small.Moves(), (std::vector<Vector2Int>{{0, 0}}));
    // A piece off the board a level names cannot be written.
    EXPECT_THROW(LevelCode::Encode(Level(1, std::vector<PieceData>{{{3, 0}, true}, {{0, 0}, false}},
                                         std::vector<Vector2Int>{{0, 0}}, 3)),
                 LevelCodeError);
    const std::vector<PieceData> pair{{{0, 0}, true}, {{1, 0}, true}};
    EXPECT_THROW(LevelCode::Encode(Level(1, pair, std::vector<Vector2Int>{{0, 0}}, 7)),
                 LevelCodeError);
}

TEST(LevelCode, ReadsWhatAPersonDoesToACode) {
    const std::string code = CodeOfBookLevel(12);
    const Level level = LevelCode::Decode(code);
    std::string lower = code;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& spelling :
         {lower, "  " + code + "\n", "https://example.org/obverse/?verbose&code=" + code + "&x=1",
          code.substr(0, 3) + code.substr(4)})
        EXPECT_EQ(LevelCode::Decode(spelling), level) << spelling;
}

TEST(LevelCode, EachBadCodeSaysWhatIsWrong) {
    const std::string good = CodeOfBookLevel(5);
    std::string wrongLetter = good;
    wrongLetter[10] = wrongLetter[10] == 'A' ? 'B' : 'A';
    std::string newer = good;
    newer[2] = '3';
    // Four pieces in a column from the centre up, all but the top one
    // flipped: touching the second turns the lower three and solves it.
    const std::vector<int> tiles{0, 1, 7, 19};
    const std::vector<bool> sides{true, true, true, false};
    const std::vector<bool> touch{false, true, false, false};
    struct Case {
        std::string code;
        std::string says;
    } cases[] = {
        {"", "no code"},
        {"   ", "no code"},
        {"hello", "not a level code"},
        {"OB0-123", "not a level code"},
        {newer, "version 3"},
        {good.substr(0, 12) + "U" + good.substr(13), "'U', is not a code letter"},
        {good.substr(0, 9), "too short"},
        {wrongLetter, "does not check out"},
        {Craft(Bits({0, 1, 61}, {false, true, false}, {false, true, false})), "off the board"},
        {Craft(Bits({}, {}, {})), "no pieces"},
        {Craft(Bits(tiles, {true, true, true, true}, touch)), "nothing to solve"},
        {Craft(Bits(tiles, sides, {true, false, false, false})), "does not solve"},
        {Craft([&] {
             // 72 bits: three bits of padding, where a mark is stray.
             auto bits = Bits(tiles, sides, touch);
             bits.push_back(false);
             bits.push_back(true);
             return bits;
         }()),
         "stray"},
        {Craft([&] {
             auto bits = Bits(tiles, sides, touch);
             bits.resize(bits.size() + 10, false);
             return bits;
         }()),
         "length does not fit"},
    };
    for (const Case& c : cases)
        EXPECT_NE(DecodeError(c.code).find(c.says), std::string::npos)
            << c.code << " gave: " << DecodeError(c.code);
    // The crafted layout itself reads, so the refusals above are for their faults.
    Level level = LevelCode::Decode(Craft(Bits(tiles, sides, touch)));
    EXPECT_EQ(
        *level.PieceDatas(),
        (std::vector<PieceData>{{{0, 0}, true}, {{1, 0}, true}, {{2, 0}, true}, {{3, 0}, false}}));
    EXPECT_EQ(*level.Moves(), (std::vector<Vector2Int>{{1, 0}}));
}

TEST(LevelCode, WritesOnlyWhatACodeCanHold) {
    const std::vector<PieceData> pair{{{0, 0}, false}, {{1, 0}, true}};
    struct Case {
        Level level;
        std::string says;
    } cases[] = {
        {Level(1, std::nullopt, std::vector<Vector2Int>{}), "no pieces"},
        {Level(1, std::vector<PieceData>{}, std::vector<Vector2Int>{}), "no pieces"},
        {Level(1, std::vector<PieceData>{{{5, 0}, true}, {{0, 0}, false}},
               std::vector<Vector2Int>{{0, 0}}),
         "off the board"},
        {Level(1, std::vector<PieceData>{{{1, 0}, true}, {{1, 0}, false}},
               std::vector<Vector2Int>{{1, 0}}),
         "more than one piece"},
        {Level(1, pair, std::nullopt), "no solution"},
        {Level(1, pair, std::vector<Vector2Int>{{2, 0}}), "without a piece"},
        {Level(1, pair, std::vector<Vector2Int>{{0, 0}}), "does not solve"},
        {Level(1, std::vector<PieceData>{{{0, 0}, true}, {{1, 0}, true}},
               std::vector<Vector2Int>{}),
         "nothing to solve"},
    };
    for (const Case& c : cases) {
        try {
            LevelCode::Encode(c.level);
            ADD_FAILURE() << "wrote a code for a level that should say " << c.says;
        } catch (const LevelCodeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(LevelCode, ATouchTwiceCancelsAndALongerSolutionBecomesTheShortest) {
    // Two cycles full of pieces: touching all seven from all unflipped turns
    // only the centre; the solver knows a shorter way back.
    std::vector<PieceData> uniform;
    for (int i = 0; i < 7; ++i)
        uniform.push_back({LevelGeometry::CoordinateAt(i), false});
    std::vector<Vector2Int> all;
    for (const PieceData& p : uniform)
        all.push_back(p.coordinate);
    const auto start = LevelSolver::Play(uniform, all, 5);
    const auto shortest = LevelSolver::Solve(start, 5);
    ASSERT_LT(shortest.moves.size(), all.size());
    std::vector<Vector2Int> withRepeats = all;
    withRepeats.push_back({1, 3});
    withRepeats.push_back({1, 3});
    const std::string code = LevelCode::Encode(Level(1, start, withRepeats));
    EXPECT_EQ(code, LevelCode::Encode(Level(1, start, all)));
    EXPECT_EQ(*LevelCode::Decode(code).Moves(), shortest.moves);
}

} // namespace
