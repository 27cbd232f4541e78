// levels/level_generator.cpp: symmetric shapes and proven-shortest scrambles.
//
// The symmetries act on cycle coordinates directly: a sixth of a turn
// clockwise moves tile (x, y) to (x, y + x), since each side of cycle x holds
// x tiles; the mirror in the vertical line through the centre moves it to
// (x, −y), since y counts clockwise from the tile straight above the centre.
// Every symmetry of the hexagon is a product of these two.
#include "levels/level_generator.h"

#include "engine/core/errors.h"
#include "levels/level_geometry.h"

#include <algorithm>
#include <numeric>

namespace LevelGenerator {

namespace {

constexpr int kShapesTried = 4000;
constexpr int kScramblesPerShape = 24;

int Turn(int tile, int sixths) {
    auto c = LevelGeometry::CoordinateAt(tile);
    if (c.x == 0) return tile;
    return LevelGeometry::TileIndex({c.x, (c.y + sixths * c.x) % (6 * c.x)});
}

int Mirror(int tile) {
    auto c = LevelGeometry::CoordinateAt(tile);
    if (c.x == 0) return tile;
    return LevelGeometry::TileIndex({c.x, (6 * c.x - c.y) % (6 * c.x)});
}

// Only groups with orbits of three tiles or more: with one mirror or a half
// turn alone, the orbits are single tiles and pairs, and a random choice of
// them looks like noise rather than a design.
constexpr ShapeSymmetry kSymmetries[] = {
    {1, 1, 3}, // six mirrors: snowflakes
    {1, 0, 2}, // six-fold turns: wheels
    {2, 1, 2}, // three mirrors through corners: triangles, tripods
    {2, 2, 2}, // three mirrors through sides
    {2, 0, 2}, // three-fold turns: triskelions
    {3, 1, 1}, // a half turn and two mirrors: butterflies, bow ties
    {3, 2, 1},
};

const ShapeSymmetry& DrawSymmetry(LevelSolver::SplitMix& random) {
    int total = 0;
    for (const ShapeSymmetry& s : kSymmetries)
        total += s.weight;
    int pick = random.Below(total);
    for (const ShapeSymmetry& s : kSymmetries) {
        if (pick < s.weight) return s;
        pick -= s.weight;
    }
    return kSymmetries[0];
}

} // namespace

std::vector<std::vector<int>> Orbits(const ShapeSymmetry& symmetry, int cycles) {
    const int kTiles = LevelGeometry::TileCount(cycles);
    std::vector<int> root(static_cast<std::size_t>(kTiles));
    std::iota(root.begin(), root.end(), 0);
    auto find = [&root](int t) {
        while (root[static_cast<std::size_t>(t)] != t)
            t = root[static_cast<std::size_t>(t)];
        return t;
    };
    auto join = [&](int a, int b) {
        a = find(a);
        b = find(b);
        if (a != b) root[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    };
    for (int t = 0; t < kTiles; ++t) {
        if (symmetry.turn) join(t, Turn(t, symmetry.turn));
        if (symmetry.mirror == 1) join(t, Mirror(t));
        if (symmetry.mirror == 2) join(t, Turn(Mirror(t), 1));
    }
    std::vector<std::vector<int>> orbits;
    std::vector<int> orbitOf(static_cast<std::size_t>(kTiles), -1);
    for (int t = 0; t < kTiles; ++t) {
        auto r = static_cast<std::size_t>(find(t));
        if (orbitOf[r] < 0) {
            orbitOf[r] = static_cast<int>(orbits.size());
            orbits.emplace_back();
        }
        orbits[static_cast<std::size_t>(orbitOf[r])].push_back(t);
    }
    return orbits;
}

bool Connected(const std::vector<engine::Vector2Int>& shape, int cycles) {
    const auto kTiles = static_cast<std::size_t>(LevelGeometry::TileCount(cycles));
    std::vector<bool> inShape(kTiles, false), seen(kTiles, false);
    for (auto c : shape)
        inShape[static_cast<std::size_t>(LevelGeometry::TileIndex(c))] = true;
    std::vector<engine::Vector2Int> stack{shape.front()};
    seen[static_cast<std::size_t>(LevelGeometry::TileIndex(shape.front()))] = true;
    std::size_t reached = 1;
    while (!stack.empty()) {
        auto c = stack.back();
        stack.pop_back();
        for (auto n : LevelGeometry::Neighbours(c, cycles)) {
            auto i = static_cast<std::size_t>(LevelGeometry::TileIndex(n));
            if (inShape[i] && !seen[i]) {
                seen[i] = true;
                ++reached;
                stack.push_back(n);
            }
        }
    }
    return reached == shape.size();
}

// The dimension of the touch sets that change nothing on the shape. Only the
// dimension is wanted, so the search behind it is cut to a single descent
// once it exceeds the limit.
int FreeTouches(const std::vector<engine::Vector2Int>& shape, int cycles) {
    std::vector<PieceData> pieces;
    for (auto c : shape)
        pieces.push_back({c, pieces.empty()});
    LevelSolverOptions quick;
    quick.maxExhaustiveFreeTouches = MAX_FREE_TOUCHES;
    quick.searchRestarts = 0;
    return LevelSolver::Solve(pieces, cycles, quick).freeTouches;
}

namespace {

void RequireReachable(const GeneratorBand& band) {
    if (band.cycles < 1 || band.minPieces < 1 || band.minPieces > band.maxPieces ||
        band.maxPieces > LevelGeometry::TileCount(band.cycles) || band.minTouches < 1 ||
        band.minTouches > band.maxTouches || band.minTouches > band.maxPieces)
        throw engine::InvalidArgumentError();
}

bool TileOrder(engine::Vector2Int a, engine::Vector2Int b) {
    return LevelGeometry::TileIndex(a) < LevelGeometry::TileIndex(b);
}

} // namespace

std::vector<engine::Vector2Int> DrawShape(LevelSolver::SplitMix& random,
                                          const GeneratorBand& band) {
    RequireReachable(band);
    for (int attempt = 0; attempt < kShapesTried; ++attempt) {
        const auto orbits = Orbits(DrawSymmetry(random), band.cycles);
        // How full the shape is, in percent of its orbits: from sparse lace
        // to nearly the whole board.
        const int fullness = 35 + random.Below(60);
        const int turn = random.Below(6);
        std::vector<engine::Vector2Int> shape;
        for (const auto& orbit : orbits)
            if (random.Below(100) < fullness)
                for (int tile : orbit)
                    shape.push_back(LevelGeometry::CoordinateAt(Turn(tile, turn)));
        const int size = static_cast<int>(shape.size());
        if (size < band.minPieces || size > band.maxPieces) continue;
        std::sort(shape.begin(), shape.end(), TileOrder);
        if (!Connected(shape, band.cycles) || FreeTouches(shape, band.cycles) > MAX_FREE_TOUCHES)
            continue;
        return shape;
    }
    throw engine::InvalidArgumentError();
}

GeneratedLevel Generate(LevelSolver::SplitMix& random, const GeneratorBand& band,
                        GeneratorSides sides) {
    RequireReachable(band);
    const bool either = sides == GeneratorSides::Either;
    const bool towardsFlipped = either && random.Below(2) == 1;
    for (int attempt = 0; attempt < kShapesTried; ++attempt) {
        const auto shape = DrawShape(random, band);
        const int count = static_cast<int>(shape.size());
        if (count < band.minTouches) continue;
        std::vector<PieceData> uniform;
        for (auto c : shape)
            uniform.push_back({c, towardsFlipped});
        for (int scramble = 0; scramble < kScramblesPerShape; ++scramble) {
            const int touches = std::min(
                count, band.minTouches + random.Below(band.maxTouches - band.minTouches + 1));
            // The first `touches` places of a partial shuffle: distinct pieces.
            std::vector<engine::Vector2Int> order = shape;
            for (int k = 0; k < touches; ++k)
                std::swap(order[static_cast<std::size_t>(k)],
                          order[static_cast<std::size_t>(k + random.Below(count - k))]);
            order.resize(static_cast<std::size_t>(touches));
            auto start = LevelSolver::Play(uniform, order, band.cycles);
            auto shortest = LevelSolver::Solve(start, band.cycles);
            if (!shortest.minimal || static_cast<int>(shortest.moves.size()) != touches) continue;
            // The scramble's own side must be the only closest one; the
            // solver names the unflipped side when the two are tied.
            if (either && (shortest.tied || shortest.finalFlip != towardsFlipped)) continue;
            std::sort(order.begin(), order.end(), TileOrder);
            return {std::move(start), std::move(order)};
        }
    }
    throw engine::InvalidArgumentError();
}

} // namespace LevelGenerator
