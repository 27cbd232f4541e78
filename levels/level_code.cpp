// levels/level_code.cpp: level codes, versions 1 and 2 (the layouts are in the
// header).
#include "levels/level_code.h"

#include "engine/text/catalogue.h"
#include "levels/level_geometry.h"
#include "levels/level_solver.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

namespace LevelCode {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::string_view kMagic = "OB";
constexpr int kPresenceBitsV1 = 64;
constexpr int kCyclesBits = 2; // version 2: the board's rings, less MIN_CYCLES
constexpr int kCheckLetters = 2;
constexpr std::uint32_t kPolynomial = 0x633; // x^10 + x^9 + x^5 + x^4 + x + 1
constexpr std::uint32_t kCheckTop = 1u << 10;

static_assert(kAlphabet.size() == 32);

// The value of a code letter, reading lower case as upper case and the
// look-alikes I, L (one) and O (zero) as what a person meant by them.
std::optional<int> LetterValue(char c) {
    // The cast keeps negative char values out of toupper, where they are undefined. Upper-casing
    // first lets a small l or o meet the substitutions below.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    auto at = kAlphabet.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<int>(at);
}

// The remainder of a bit string, fed five bits at a time, modulo the check
// polynomial.
class Check {
public:
    void Feed(int letter) {
        // This is binary long division: each bit, highest first, shifts in at the bottom, and a
        // set bit 10 is cancelled by XOR with the polynomial. The remainder therefore stays below
        // 1024 after each step. For example, 512 followed by a 0 bit becomes 1024, then 0x400 ^
        // 0x633 = 0x233.
        for (int b = 4; b >= 0; --b) {
            _remainder = (_remainder << 1) | ((static_cast<std::uint32_t>(letter) >> b) & 1u);
            if (_remainder & kCheckTop) _remainder ^= kPolynomial;
        }
    }
    std::uint32_t Remainder() const { return _remainder; }

private:
    std::uint32_t _remainder = 0;
};

class BitWriter {
public:
    void Put(bool bit) { _bits.push_back(bit); }
    // The bits as letter values, zero-padded to a whole letter.
    std::vector<int> Letters() const {
        // Rounds up: 7 bits give (7 + 4) / 5 = 2 letters. Bit 6 then lands in letter 1 with mask 1
        // << 3, and the three places after it stay zero.
        std::vector<int> letters((_bits.size() + 4) / 5, 0);
        for (std::size_t i = 0; i < _bits.size(); ++i)
            if (_bits[i]) letters[i / 5] |= 1 << (4 - static_cast<int>(i % 5));
        return letters;
    }

private:
    std::vector<bool> _bits;
};

class BitReader {
public:
    explicit BitReader(const std::vector<int>& letters) : _letters(letters) {}
    // Reads past the end are not checked here; Decode compares the letter count with the bits it
    // needs before it reads them.
    bool Get() {
        bool bit = (_letters[_at / 5] >> (4 - _at % 5)) & 1;
        ++_at;
        return bit;
    }
    std::size_t Read() const { return _at; }
    std::size_t Size() const { return _letters.size() * 5; }

private:
    const std::vector<int>& _letters;
    std::size_t _at = 0;
};

// The bits before the pieces' sides: the board (version 2) and one bit a tile.
int HeadBits(int version, int cycles) {
    return version == 1 ? kPresenceBitsV1 : kCyclesBits + LevelGeometry::TileCount(cycles);
}

// Counts the whole letters needed for the head plus two bits a piece, a flip and a touch, rounded
// up. Seven pieces on a three-ring version 2 board take 21 + 14 = 35 bits, so (35 + 4) / 5 = 7
// letters.
std::size_t BodyLetters(int headBits, int pieces) {
    return static_cast<std::size_t>((headBits + 2 * pieces + 4) / 5);
}

using Sides = std::vector<std::optional<bool>>;

// A link ("https://.../?code=OB1-...&x=y") stands for the code it carries.
std::string_view CodeIn(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // The last "code=" wins, and its value ends at the next & or #, or at the end of the text when
    // neither follows. Text without it is used whole.
    if (auto at = text.rfind("code="); at != std::string_view::npos) {
        text.remove_prefix(at + 5);
        text = text.substr(0, text.find_first_of("&#"));
    }
    return text;
}

// The pieces by tile index, refusing what a code cannot hold.
Sides PiecesByTile(const ILevel& level) {
    if (!level.PieceDatas() || level.PieceDatas()->empty())
        throw LevelCodeError(engine::Tr("code.error.level_no_pieces"));
    const int cycles = level.Cycles();
    if (cycles < ILevel::MIN_CYCLES || cycles > ILevel::MAX_CYCLES)
        throw LevelCodeError(engine::Tr(
            "code.error.board_size",
            {{"rings", cycles}, {"least", ILevel::MIN_CYCLES}, {"most", ILevel::MAX_CYCLES}}));
    Sides sides(static_cast<std::size_t>(LevelGeometry::TileCount(cycles)));
    for (const PieceData& piece : *level.PieceDatas()) {
        if (!LevelGeometry::IsOnBoard(piece.coordinate, cycles))
            throw LevelCodeError(
                engine::Tr("code.error.piece_off_board",
                           {{"x", piece.coordinate.x}, {"y", piece.coordinate.y}}));
        auto& side = sides[static_cast<std::size_t>(LevelGeometry::TileIndex(piece.coordinate))];
        // Tests whether the tile is taken, not which way its piece lies: an unflipped piece holds
        // false but still counts as present.
        if (side)
            throw LevelCodeError(engine::Tr(
                "code.error.tile_doubled", {{"x", piece.coordinate.x}, {"y", piece.coordinate.y}}));
        side = piece.flip;
    }
    return sides;
}

// Walking the table by index gives ascending tile order, the order in which the flip and touch
// bits are written and read, so Encode and Decode must both take their pieces from here.
std::vector<PieceData> PieceList(const Sides& sides) {
    std::vector<PieceData> pieces;
    for (std::size_t tile = 0; tile < sides.size(); ++tile)
        if (sides[tile])
            pieces.push_back({LevelGeometry::CoordinateAt(static_cast<int>(tile)), *sides[tile]});
    return pieces;
}

// Play applies the touches to the starting pieces, and the result must show one side throughout.
// Encode and Decode share this test, so Encode gives out no code that Decode would reject on these
// grounds.
void RequireSomethingToSolve(const std::vector<PieceData>& pieces,
                             const std::vector<engine::Vector2Int>& touches, int cycles) {
    if (LevelSolver::IsUniform(pieces)) throw LevelCodeError(engine::Tr("code.error.uniform"));
    if (!LevelSolver::IsUniform(LevelSolver::Play(pieces, touches, cycles)))
        throw LevelCodeError(engine::Tr("code.error.unsolved"));
}

} // namespace

std::string Encode(const ILevel& level) {
    const int cycles = level.Cycles();
    auto sides = PiecesByTile(level);
    const auto pieces = PieceList(sides);
    if (!level.Moves()) throw LevelCodeError(engine::Tr("code.error.no_solution"));
    std::vector<bool> touched(sides.size());
    for (engine::Vector2Int move : *level.Moves()) {
        if (!LevelGeometry::IsOnBoard(move, cycles) ||
            !sides[static_cast<std::size_t>(LevelGeometry::TileIndex(move))])
            throw LevelCodeError(
                engine::Tr("code.error.touch_empty", {{"x", move.x}, {"y", move.y}}));
        // Keeps the parity per tile: each move flips the entry, so three touches count as one and
        // two as none.
        touched[static_cast<std::size_t>(LevelGeometry::TileIndex(move))].flip();
    }
    std::vector<engine::Vector2Int> touches;
    for (const PieceData& piece : pieces)
        if (touched[static_cast<std::size_t>(LevelGeometry::TileIndex(piece.coordinate))])
            touches.push_back(piece.coordinate);
    RequireSomethingToSolve(pieces, touches, cycles);

    // The default board keeps the first version, which every game reads.
    const int version = cycles == CYCLES ? 1 : VERSION;
    BitWriter bits;
    if (version != 1)
        for (int b = kCyclesBits - 1; b >= 0; --b)
            bits.Put(((cycles - ILevel::MIN_CYCLES) >> b) & 1);
    // In version 1 the loop runs past the 61 tiles to 64. The size test comes first so that the
    // last three bits are written as 0 without indexing sides out of range.
    for (int tile = 0, n = version == 1 ? kPresenceBitsV1 : static_cast<int>(sides.size());
         tile < n; ++tile)
        bits.Put(tile < static_cast<int>(sides.size()) &&
                 sides[static_cast<std::size_t>(tile)].has_value());
    for (const PieceData& piece : pieces)
        bits.Put(piece.flip);
    for (const PieceData& piece : pieces)
        bits.Put(touched[static_cast<std::size_t>(LevelGeometry::TileIndex(piece.coordinate))]);

    std::vector<int> letters = bits.Letters();
    Check check;
    // The version goes through the check too, although its letter is added separately, so
    // misreading 1 as 2 is caught.
    check.Feed(version);
    for (int letter : letters)
        check.Feed(letter);
    // Ten zero bits make room for the ten-bit remainder. Putting the remainder in their place
    // makes the whole sequence divide evenly, which is what Decode tests.
    check.Feed(0);
    check.Feed(0);
    const std::uint32_t remainder = check.Remainder();
    // Splits the remainder into its upper and lower five bits: 677 gives 21 and 5, written as N5.
    letters.push_back(static_cast<int>(remainder >> 5));
    letters.push_back(static_cast<int>(remainder & 31u));

    std::string code = fmt::format("{}{}-", kMagic, kAlphabet[static_cast<std::size_t>(version)]);
    for (int letter : letters)
        code += kAlphabet[static_cast<std::size_t>(letter)];
    return code;
}

// Works from the outside in: prefix and version, then letters, then the check, and after that the
// meaning of the bits. A mistyped letter is thus reported as a failed check, not as the odd board
// it happens to spell.
Level Decode(std::string_view text, int levelNo) {
    const std::string_view code = CodeIn(text);
    if (code.empty()) throw LevelCodeError(engine::Tr("code.error.empty"));
    auto upper = [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    };
    if (code.size() < 3 || upper(code[0]) != kMagic[0] || upper(code[1]) != kMagic[1])
        throw LevelCodeError(
            engine::Tr("code.error.not_a_code",
                       {{"prefix", fmt::format("{}{}-", kMagic, kAlphabet[VERSION])}}));
    auto version = LetterValue(code[2]);
    if (!version || *version == 0)
        throw LevelCodeError(
            engine::Tr("code.error.not_a_code",
                       {{"prefix", fmt::format("{}{}-", kMagic, kAlphabet[VERSION])}}));
    if (*version > VERSION)
        throw LevelCodeError(
            engine::Tr("code.error.newer", {{"version", *version}, {"reads", VERSION}}));
    const std::size_t bodyStart = code.size() > 3 && code[3] == '-' ? 4 : 3;

    std::vector<int> letters;
    for (std::size_t i = bodyStart; i < code.size(); ++i) {
        auto value = LetterValue(code[i]);
        if (!value) {
            const unsigned char c = static_cast<unsigned char>(code[i]);
            throw LevelCodeError(
                std::isgraph(c)
                    ? engine::Tr("code.error.letter_shown",
                                 {{"position", i + 1}, {"letter", std::string(1, code[i])}})
                    : engine::Tr("code.error.letter", {{"position", i + 1}}));
        }
        letters.push_back(*value);
    }
    // The smallest board gives a lower bound while the ring count is still unread: 15 letters for
    // version 1, 7 for version 2. This leaves enough to cut off the check letters and read the
    // ring bits.
    if (letters.size() < BodyLetters(HeadBits(*version, ILevel::MIN_CYCLES), 0) + kCheckLetters)
        throw LevelCodeError(engine::Tr("code.error.short"));
    Check check;
    check.Feed(*version);
    // The two check letters are fed as well, in place of Encode's zeros, so an intact code leaves
    // 0.
    for (int letter : letters)
        check.Feed(letter);
    if (check.Remainder() != 0) throw LevelCodeError(engine::Tr("code.error.check"));
    letters.resize(letters.size() - kCheckLetters);

    BitReader bits(letters);
    int cycles = CYCLES;
    if (*version != 1) {
        // Two bits hold 0 to 3, so the result stays within 3 to 6 rings without a range test.
        int extra = 0;
        for (int b = 0; b < kCyclesBits; ++b)
            extra = extra * 2 + (bits.Get() ? 1 : 0);
        cycles = ILevel::MIN_CYCLES + extra;
    }
    const int tiles = LevelGeometry::TileCount(cycles);
    const int headBits = HeadBits(*version, cycles);
    if (letters.size() * 5 < static_cast<std::size_t>(headBits))
        throw LevelCodeError(engine::Tr("code.error.short"));
    std::vector<bool> present(static_cast<std::size_t>(*version == 1 ? kPresenceBitsV1 : tiles));
    for (std::size_t tile = 0; tile < present.size(); ++tile)
        present[tile] = bits.Get();
    // Covers places 61 to 63 in version 1. In version 2 the table has exactly one place a tile, so
    // the range is empty.
    if (std::any_of(present.begin() + tiles, present.end(), [](bool p) { return p; }))
        throw LevelCodeError(engine::Tr("code.error.off_board"));
    const int count = static_cast<int>(std::count(present.begin(), present.end(), true));
    if (count == 0) throw LevelCodeError(engine::Tr("code.error.no_pieces"));
    // The piece count fixes the length exactly. This keeps the flip and touch reads within the
    // letters and leaves at most four bits of padding.
    if (letters.size() != BodyLetters(headBits, count))
        throw LevelCodeError(engine::Tr("code.error.length"));

    Sides sides(static_cast<std::size_t>(tiles));
    for (int tile = 0; tile < tiles; ++tile)
        if (present[static_cast<std::size_t>(tile)])
            sides[static_cast<std::size_t>(tile)] = bits.Get();
    const auto pieces = PieceList(sides);
    std::vector<engine::Vector2Int> touches;
    for (const PieceData& piece : pieces)
        if (bits.Get()) touches.push_back(piece.coordinate);
    // Padding must be zero, or several codes with valid check letters could stand for the same
    // level.
    while (bits.Read() < bits.Size())
        if (bits.Get()) throw LevelCodeError(engine::Tr("code.error.stray"));
    RequireSomethingToSolve(pieces, touches, cycles);

    const LevelSolution shortest = LevelSolver::Solve(pieces, cycles);
    if (shortest.minimal && shortest.moves.size() < touches.size()) touches = shortest.moves;
    return Level(levelNo, pieces, touches, cycles);
}

} // namespace LevelCode
