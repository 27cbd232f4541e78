// support/extensions.h: small helpers over any sequence (ForEach with and
// without the index, GetRandom) and the layer lookup GetMask.
#pragma once

#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "support/layer.h"

class Extensions {
public:
    template <class Sequence, class Action>
    requires std::invocable<Action, decltype(*std::begin(std::declval<Sequence&>()))>
    static void ForEach(Sequence&& sequence, Action&& action) {
        for (auto&& element : sequence)
            action(element);
    }

    template <class Sequence, class Action>
    requires std::invocable<Action, int, decltype(*std::begin(std::declval<Sequence&>()))>
    static void ForEach(Sequence&& sequence, Action&& action) {
        int index = 0;
        for (auto&& element : sequence)
            action(index++, element);
    }

    // One element drawn uniformly with the engine's random source.
    template <class Sequence>
    static auto GetRandom(const Sequence& sequence) {
        std::vector<std::decay_t<decltype(*std::begin(sequence))>> list(std::begin(sequence),
                                                                        std::end(sequence));
        if (list.empty()) throw engine::ArgumentOutOfRangeError();
        return list[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    static int GetMask(Layer layer);
};
