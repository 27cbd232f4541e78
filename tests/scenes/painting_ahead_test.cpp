#include "scenes/art/painting_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

using engine::Rgba32;
using engine::Texture;

namespace {

// A painter of a 2x1 texture whose left texel is `mark`, counting its calls.
Texture::Painter Marked(std::uint8_t mark, std::atomic<int>& calls) {
    return [mark, &calls] {
        ++calls;
        auto t = Texture::Create(2, 1);
        t->SetPixel32(0, 0, {mark, 0, 0, 255});
        return t;
    };
}

// Waits for what the workers do, however busy the machine is: a minute is
// only there so that a fault fails the test instead of hanging it.
bool Eventually(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

TEST(PaintingAhead, EachTextureIsPaintedOnceAheadAndAnewOnlyAfterItWasHandedOver) {
    std::atomic<int> a{0}, b{0};
    Art::PaintingAhead ahead({Marked(1, a), Marked(2, b)});
    // Read once the workers are done: what they painted is handed over.
    ASSERT_TRUE(Eventually([&] { return ahead.PaintedAhead(0) && ahead.PaintedAhead(1); }));
    auto second = Texture::Deferred(2, 1, ahead.PainterFor(1));
    auto first = Texture::Deferred(2, 1, ahead.PainterFor(0));
    EXPECT_EQ(second->GetPixel32(0, 0), (Rgba32{2, 0, 0, 255}));
    EXPECT_EQ(first->GetPixel32(0, 0), (Rgba32{1, 0, 0, 255}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Given up and read again: painted anew, the same.
    first->DropPixels();
    EXPECT_EQ(first->GetPixel32(0, 0), (Rgba32{1, 0, 0, 255}));
    EXPECT_EQ(a, 2);
    EXPECT_THROW(ahead.PainterFor(2), std::out_of_range);
}

TEST(PaintingAhead, AReaderAheadOfTheWorkersPaintsItselfAndAFailureReachesIt) {
    // Many slow textures: the last is read long before a worker reaches it.
    std::atomic<int> calls{0};
    std::vector<Texture::Painter> painters;
    for (int i = 0; i < 40; ++i)
        painters.push_back([&calls] {
            ++calls;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return Texture::Create(1, 1);
        });
    painters.push_back([]() -> std::shared_ptr<Texture> { throw std::runtime_error("no paint"); });
    Art::PaintingAhead ahead(std::move(painters));
    auto last = Texture::Deferred(1, 1, ahead.PainterFor(40));
    EXPECT_THROW(last->Pixels(), std::runtime_error);
    auto early = Texture::Deferred(1, 1, ahead.PainterFor(39));
    EXPECT_EQ(early->GetPixel32(0, 0), (Rgba32{0, 0, 0, 0}));
    // Going away waits for the workers' current painting only, not for all
    // (which the workers could only have finished had this thread been held
    // up for most of a second).
    std::atomic<int> painted{0};
    {
        Art::PaintingAhead quick(std::vector<Texture::Painter>(40, [&painted] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++painted;
            return Texture::Create(1, 1);
        }));
    }
    EXPECT_LT(painted, 40);
}

TEST(PaintingAhead, AReaderNeverWaitsForAWorkerStillPainting) {
    // The worker's painting holds until the reader is done: a reader that
    // waited for it would only finish when the hold gives up, and find the
    // worker's texture.
    std::atomic<int> calls{0};
    std::atomic<bool> readerDone{false};
    Art::PaintingAhead ahead({[&] {
        if (calls++ == 0) Eventually([&] { return readerDone.load(); });
        auto t = Texture::Create(1, 1);
        t->SetPixel32(0, 0, {7, 7, 7, 7});
        return t;
    }});
    ASSERT_TRUE(Eventually([&] { return calls > 0; }));
    ASSERT_EQ(calls, 1) << "a worker took the texture";
    auto texture = Texture::Deferred(1, 1, ahead.PainterFor(0));
    EXPECT_EQ(texture->GetPixel32(0, 0), (Rgba32{7, 7, 7, 7}));
    EXPECT_EQ(calls, 2) << "the reader painted it itself";
    readerDone = true;
}
