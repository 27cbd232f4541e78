/*
 * All draws share one generator, so replaying a run takes the same seed and the same order of
 * calls.
 */
#include "engine/core/random.h"

#include <random>

#include "engine/core/runtime.h"

namespace engine {

namespace {
constexpr std::uint32_t kDefaultSeed = 12345;
std::mt19937& Engine() {
    static std::mt19937 engine(kDefaultSeed);
    return engine;
}
std::uint32_t g_startSeed = kDefaultSeed;
ResetHook reset([] {
    Engine().seed(kDefaultSeed);
    g_startSeed = kDefaultSeed;
});
} // namespace

void Random::InitState(std::uint32_t seed) {
    Engine().seed(seed);
    g_startSeed = seed;
}

std::uint32_t Random::StartSeed() {
    return g_startSeed;
}

float Random::Value() {
    // Dividing by the generator's largest output makes 1 itself reachable.
    return static_cast<float>(Engine()() / static_cast<double>(std::mt19937::max()));
}

int Random::Range(int min, int max) {
    // An empty range returns before drawing, so the sequence does not advance.
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine());
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

} // namespace engine
