// levels/level_code.h: LevelCode, a level written as one short code that
// players pass to each other: typed, read out, pasted into a chat or put in a
// link ("?code=OB1-...").
//
// "OB", the version letter, "-", then base-32 letters (0-9 and A-Z without I,
// L, O and U, so that no two letters look alike):
//
//   bits, most significant first, 5 to a letter
//     version 1, a level of the five-ring board:
//       64  tile k (tile index 0 to 63) holds a piece; tiles 61 to 63 lie off
//           the board and must be clear
//     version 2, a level of a board of 3 to 6 rings:
//       2   the board's rings less three
//       T   tile k (0 to T - 1, T = 1 + 3n(n - 1) for n rings) holds a piece
//     K   for each of the K pieces, in tile order: 1 when it starts flipped
//     K   for each piece, in tile order: 1 when the solution touches it
//     0-4 zero bits up to a whole letter
//   2 letters: the CRC-10 (polynomial x^10 + x^9 + x^5 + x^4 + x + 1) of the
//     version letter and of every letter before it, so that the whole code is
//     a multiple of the polynomial.
//
// A level of the five-ring board is written as version 1, which every game
// reads; a game that knows only version 1 refuses a version 2 code, saying a
// newer game made it.
//
// Touches commute and a second touch of a tile undoes the first, so the set
// of touched tiles is the whole solution; its playing order is tile order.
// A CRC of degree 10 with a constant term finds every error that stays within
// 10 consecutive bits: one wrong letter (5 bits) and two neighbouring letters
// swapped (10 bits) are always caught. A level of 61 pieces takes
// 4 + 38 + 2 = 44 letters, one of 91 pieces on six rings 4 + 55 + 2 = 61.
//
// Reading forgives what a person does to a code: lower case, surrounding
// spaces, the letters I and L for 1 and O for 0, and a whole link pasted in
// place of the code.
#pragma once

#include "levels/level.h"

#include <stdexcept>
#include <string>
#include <string_view>

// A code that cannot be read, or a level that cannot be written as one. The
// message says what is wrong in words a player understands.
class LevelCodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace LevelCode {

// The newest version this game writes and reads.
inline constexpr int VERSION = 2;
// The board of every version 1 code: the centre and four cycles around it.
inline constexpr int CYCLES = 5;

// The code of a level: its pieces, and the set of tiles its moves touch an
// odd number of times. Throws LevelCodeError when the level has no pieces, a
// board of another size than 3 to 6 rings, a piece off the board or two on one tile, every piece on
// one side, a move on a tile without a piece, or moves that do not solve it.
std::string Encode(const ILevel& level);

// The level a code describes, numbered `levelNo`: its pieces in tile order and
// as its moves the shortest solution when the solver proves one shorter than
// the code's own, else the code's touches in tile order. Throws
// LevelCodeError naming the fault: not a code, an unknown version, a letter
// codes never use, a letter wrong, missing or swapped (the check fails), a
// piece off the board, nothing to solve, or a solution that does not solve.
Level Decode(std::string_view text, int levelNo = 1);

} // namespace LevelCode
