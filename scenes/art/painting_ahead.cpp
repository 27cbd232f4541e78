#include "scenes/art/painting_ahead.h"

#ifndef __EMSCRIPTEN__

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>

namespace Art {

namespace {
enum : int { kWaiting, kPainting };
// Enough to be done by the second frame, not so many that they crowd a
// small machine.
constexpr unsigned kMostWorkers = 3;
} // namespace

struct PaintingAhead::Job {
    engine::Texture::Painter paint;
    std::atomic<int> state{kWaiting};
    std::promise<std::shared_ptr<engine::Texture>> promise;
    std::shared_future<std::shared_ptr<engine::Texture>> painted = promise.get_future().share();
    std::atomic<bool> handedOver{false};

    // Paints into the promise when nobody has begun yet.
    bool TryPaint() {
        int expected = kWaiting;
        if (!state.compare_exchange_strong(expected, kPainting)) return false;
        try {
            promise.set_value(paint());
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
        return true;
    }
};

struct PaintingAhead::Shared {
    std::vector<std::shared_ptr<Job>> jobs;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
};

PaintingAhead::PaintingAhead(std::vector<engine::Texture::Painter> painters)
    : _shared(std::make_shared<Shared>()) {
    for (auto& paint : painters) {
        auto job = std::make_shared<Job>();
        job->paint = std::move(paint);
        _shared->jobs.push_back(std::move(job));
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned workers = std::min(
        {kMostWorkers, cores > 1 ? cores - 1 : 1u, static_cast<unsigned>(_shared->jobs.size())});
    for (unsigned i = 0; i < workers; ++i)
        _workers.emplace_back([shared = _shared] {
            for (std::size_t n; !shared->stop && (n = shared->next++) < shared->jobs.size();)
                shared->jobs[n]->TryPaint();
        });
}

PaintingAhead::~PaintingAhead() {
    _shared->stop = true;
    for (std::thread& worker : _workers)
        worker.join();
}

engine::Texture::Painter PaintingAhead::PainterFor(std::size_t index) const {
    std::shared_ptr<Job> job = _shared->jobs.at(index);
    return [job] {
        if (job->handedOver.exchange(true)) return job->paint();
        // The reader never waits for a worker (one that a busy machine put
        // aside could keep it a long while): a texture still being painted
        // it paints again itself.
        if (job->TryPaint() ||
            job->painted.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            return job->painted.get();
        return job->paint();
    };
}

bool PaintingAhead::PaintedAhead(std::size_t index) const {
    return _shared->jobs.at(index)->painted.wait_for(std::chrono::seconds(0)) ==
           std::future_status::ready;
}

} // namespace Art

#else // no threads on the phone: each texture paints when it is first read

#include <utility>

namespace Art {

struct PaintingAhead::Shared {
    std::vector<engine::Texture::Painter> painters;
};

PaintingAhead::PaintingAhead(std::vector<engine::Texture::Painter> painters)
    : _shared(std::make_shared<Shared>()) {
    _shared->painters = std::move(painters);
}

PaintingAhead::~PaintingAhead() = default;

engine::Texture::Painter PaintingAhead::PainterFor(std::size_t index) const {
    return _shared->painters.at(index);
}

bool PaintingAhead::PaintedAhead(std::size_t) const {
    return false;
}

} // namespace Art

#endif
