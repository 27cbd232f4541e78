// engine/scene/pool.h: Pool<T>, objects of one template kept to be used again
// instead of destroyed: what a board sets up for every level (its pieces)
// is parked when it leaves and taken back by the next level, which then
// makes nothing new. Parking and taking back are the runtime's (see
// Runtime::Park); a taken object is active and new to every handle and
// scene query, and its fields are as they were when parked, for its owner
// to reset.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

template <class T>
class Pool {
public:
    void Park(T& made) {
        Runtime::Current().Park(made.sceneObject());
        // Taken after parking: the handles from before read null.
        _parked.emplace_back(&made);
    }

    // The object parked last that still exists, back in play; null when
    // none is left.
    T* Take() {
        while (!_parked.empty()) {
            T* made = _parked.back().Get();
            _parked.pop_back();
            if (made) {
                Runtime::Current().Unpark(made->sceneObject());
                return made;
            }
        }
        return nullptr;
    }

    // Destroys every parked object (at the end of the frame).
    void Clear() {
        for (const Ref<T>& parked : _parked)
            if (T* made = parked.Get()) Destroy(made->sceneObject());
        _parked.clear();
    }

    std::size_t ParkedCount() const { return _parked.size(); }

private:
    std::vector<Ref<T>> _parked;
};

} // namespace engine
