// levels/level_solver.cpp: the shortest solution by elimination over GF(2).
//
// Unknown t_j: whether piece j is touched. Piece i ends flipped when its start
// side s_i plus the touches on it and on its neighbouring pieces is odd, so
// goal "all unflipped" is A·t = s and goal "all flipped" is A·t = s + 1, with
// A the symmetric matrix of "touching j flips i". Gauss–Jordan elimination
// gives, per reachable goal, one solution p; every solution is p plus a
// combination of the null-space basis (touch sets that change nothing). The
// shortest solution is the lightest of those combinations.
//
// With k free touches there are 2^k combinations per goal. Up to
// maxExhaustiveFreeTouches they are all visited in Gray-code order, one basis
// vector XOR and one popcount per step, so the answer is exact. Above that,
// a seeded local search runs instead: from p (and from random combinations)
// it keeps adding single basis vectors or pairs of them while that removes
// touches. It finds good solutions but cannot prove them shortest, so the
// result says minimal = false. The game's boards of 5 cycles never come near
// that limit.
#include "levels/level_solver.h"

#include "board/cells.h"
#include "board/flip_rule.h"
#include "engine/core/errors.h"
#include "levels/level_geometry.h"

#include <algorithm>
#include <bit>

namespace {

using Word = std::uint64_t;

// Bit vectors of a fixed number of words, stored one after the other.
struct BitRows {
    int words = 0;
    std::vector<Word> data;

    BitRows(int count, int words_)
        : words(words_), data(static_cast<std::size_t>(count) * words_) {}
    Word* Row(int i) { return data.data() + static_cast<std::size_t>(i) * words; }
    const Word* Row(int i) const { return data.data() + static_cast<std::size_t>(i) * words; }
};

bool Test(const Word* v, int bit) {
    return (v[bit >> 6] >> (bit & 63)) & 1u;
}
void Set(Word* v, int bit) {
    v[bit >> 6] |= Word{1} << (bit & 63);
}
void XorInto(Word* dst, const Word* src, int words) {
    for (int w = 0; w < words; ++w)
        dst[w] ^= src[w];
}
int Count(const Word* v, int words) {
    int n = 0;
    for (int w = 0; w < words; ++w)
        n += std::popcount(v[w]);
    return n;
}

// The pieces in ascending tile index, so that bit order is tile order, and
// which piece (if any) stands on each tile.
struct Position {
    std::vector<PieceData> pieces;
    std::vector<int> pieceOnTile; // tile index → piece number, or -1

    Position(std::span<const PieceData> given, int cycles) {
        if (cycles < 1) throw engine::ArgumentOutOfRangeError();
        pieceOnTile.assign(static_cast<std::size_t>(LevelGeometry::TileCount(cycles)), -1);
        pieces.assign(given.begin(), given.end());
        for (const PieceData& p : pieces)
            if (!LevelGeometry::IsOnBoard(p.coordinate, cycles))
                throw engine::InvalidArgumentError();
        std::sort(pieces.begin(), pieces.end(), [](const PieceData& a, const PieceData& b) {
            return LevelGeometry::TileIndex(a.coordinate) < LevelGeometry::TileIndex(b.coordinate);
        });
        for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
            int& slot = pieceOnTile[LevelGeometry::TileIndex(pieces[i].coordinate)];
            if (slot >= 0) throw engine::InvalidArgumentError();
            slot = i;
        }
    }
};

// The search for the lightest vector in p + span(basis).
class CosetSearch {
public:
    CosetSearch(const BitRows& basis, int freeTouches, int words)
        : _basis(basis), _k(freeTouches), _words(words) {}

    // Overwrites `best` with the lightest vector of the coset; returns its weight.
    int Exhaustive(std::vector<Word>& best) const {
        std::vector<Word> current = best;
        int bestWeight = Count(best.data(), _words);
        const std::uint64_t steps = std::uint64_t{1} << _k;
        for (std::uint64_t i = 1; i < steps; ++i) {
            XorInto(current.data(), _basis.Row(std::countr_zero(i)), _words);
            int weight = Count(current.data(), _words);
            if (weight < bestWeight) {
                bestWeight = weight;
                best = current;
            }
        }
        return bestWeight;
    }

    int LocalSearch(std::vector<Word>& best, const LevelSolverOptions& options) const {
        LevelSolver::SplitMix random{options.seed};
        const std::vector<Word> start = best;
        int bestWeight = Count(best.data(), _words);
        std::vector<Word> current(_words), trial(_words);
        for (int restart = 0; restart <= options.searchRestarts; ++restart) {
            current = start;
            if (restart > 0)
                for (int j = 0; j < _k; ++j)
                    if (random.Next() & 1u) XorInto(current.data(), _basis.Row(j), _words);
            int weight = Descend(current, trial);
            if (weight < bestWeight) {
                bestWeight = weight;
                best = current;
            }
        }
        return bestWeight;
    }

private:
    // Adds single basis vectors, then pairs, while that makes `v` lighter.
    int Descend(std::vector<Word>& v, std::vector<Word>& trial) const {
        int weight = Count(v.data(), _words);
        for (bool improved = true; improved;) {
            improved = false;
            for (int a = 0; a < _k; ++a) {
                trial = v;
                XorInto(trial.data(), _basis.Row(a), _words);
                if (int w = Count(trial.data(), _words); w < weight) {
                    v.swap(trial);
                    weight = w;
                    improved = true;
                }
            }
            if (improved) continue;
            for (int a = 0; a < _k && !improved; ++a) {
                for (int b = a + 1; b < _k; ++b) {
                    trial = v;
                    XorInto(trial.data(), _basis.Row(a), _words);
                    XorInto(trial.data(), _basis.Row(b), _words);
                    if (int w = Count(trial.data(), _words); w < weight) {
                        v.swap(trial);
                        weight = w;
                        improved = true;
                        break;
                    }
                }
            }
        }
        return weight;
    }

    const BitRows& _basis;
    int _k;
    int _words;
};

} // namespace

namespace LevelSolver {

LevelSolution Solve(std::span<const PieceData> given, int cycles,
                    const LevelSolverOptions& options) {
    Position position(given, cycles);
    const auto& pieces = position.pieces;
    const int n = static_cast<int>(pieces.size());
    LevelSolution solution;
    if (IsUniform(pieces)) {
        solution.solvable = solution.minimal = true;
        solution.finalFlip = n > 0 && pieces[0].flip;
        return solution;
    }

    // Augmented rows [A_i | rhs]: the unknowns in the first n bits, then the
    // right-hand sides of goal "unflipped" (bit n) and goal "flipped" (n + 1).
    const int words = (n + 2 + 63) / 64;
    BitRows rows(n, words);
    for (int i = 0; i < n; ++i) {
        Word* row = rows.Row(i);
        for (CycleCoordinates::Cell c : FlipRule::FlipSet(ToCell(pieces[i].coordinate), cycles))
            if (int j = position.pieceOnTile[CycleCoordinates::TileIndex(c)]; j >= 0) Set(row, j);
        Set(row, pieces[i].flip ? n : n + 1);
    }

    std::vector<int> pivotColumn;
    std::vector<bool> isPivot(n, false);
    for (int column = 0; column < n; ++column) {
        int rank = static_cast<int>(pivotColumn.size());
        int pivot = rank;
        while (pivot < n && !Test(rows.Row(pivot), column))
            ++pivot;
        if (pivot == n) continue;
        std::swap_ranges(rows.Row(pivot), rows.Row(pivot) + words, rows.Row(rank));
        for (int r = 0; r < n; ++r)
            if (r != rank && Test(rows.Row(r), column)) XorInto(rows.Row(r), rows.Row(rank), words);
        pivotColumn.push_back(column);
        isPivot[column] = true;
    }
    const int rank = static_cast<int>(pivotColumn.size());
    const int k = n - rank;
    solution.freeTouches = k;

    // One basis vector per free column f: touch f, and every pivot whose row
    // holds f.
    BitRows basis(k, words);
    for (int f = 0, b = 0; f < n; ++f) {
        if (isPivot[f]) continue;
        Word* v = basis.Row(b++);
        Set(v, f);
        for (int r = 0; r < rank; ++r)
            if (Test(rows.Row(r), f)) Set(v, pivotColumn[r]);
    }

    const bool exhaustive = k <= options.maxExhaustiveFreeTouches;
    CosetSearch search(basis, k, words);
    int bestWeight = n + 1;
    std::vector<Word> best;
    for (int goal = 0; goal < 2; ++goal) {
        const int rhsBit = n + goal;
        bool reachable = true;
        for (int r = rank; r < n && reachable; ++r)
            reachable = !Test(rows.Row(r), rhsBit);
        if (!reachable) continue;
        std::vector<Word> candidate(words, 0);
        for (int r = 0; r < rank; ++r)
            if (Test(rows.Row(r), rhsBit)) Set(candidate.data(), pivotColumn[r]);
        int weight =
            exhaustive ? search.Exhaustive(candidate) : search.LocalSearch(candidate, options);
        solution.tied = weight == bestWeight;
        if (weight < bestWeight) {
            bestWeight = weight;
            best = std::move(candidate);
            solution.finalFlip = goal == 1;
        }
    }
    if (best.empty()) return solution;
    solution.solvable = true;
    solution.minimal = exhaustive;
    for (int j = 0; j < n; ++j)
        if (Test(best.data(), j)) solution.moves.push_back(pieces[j].coordinate);
    return solution;
}

std::vector<PieceData> Play(std::span<const PieceData> given,
                            std::span<const engine::Vector2Int> moves, int cycles) {
    Position position(given, cycles);
    std::vector<PieceData> result(given.begin(), given.end());
    // Position sorted its pieces; find each tile's piece in the caller's order.
    std::vector<int> slot(position.pieceOnTile.size(), -1);
    for (int i = 0; i < static_cast<int>(result.size()); ++i)
        slot[LevelGeometry::TileIndex(result[i].coordinate)] = i;
    for (engine::Vector2Int move : moves) {
        if (!LevelGeometry::IsOnBoard(move, cycles)) throw engine::InvalidOperationError();
        int touched = slot[LevelGeometry::TileIndex(move)];
        if (touched < 0) throw engine::InvalidOperationError();
        for (CycleCoordinates::Cell c : FlipRule::FlipSet(ToCell(move), cycles))
            if (int j = slot[CycleCoordinates::TileIndex(c)]; j >= 0)
                result[j].flip = !result[j].flip;
    }
    return result;
}

bool IsUniform(std::span<const PieceData> pieces) {
    return FlipRule::AllShowOneSide(pieces, &PieceData::flip);
}

} // namespace LevelSolver
