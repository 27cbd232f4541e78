// Attach wires a runtime to a backend, whatever the backend: the draw step,
// the end of the frame and the links the game opens reach it, and nothing
// reaches it once it is detached, attached elsewhere or gone: the runtime
// keeps no callback of a backend that let it go.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/platform/platform.h"

using namespace engine;

namespace {

// A backend that writes down what the runtime asks of it.
class CountingPlatform : public Platform {
public:
    std::vector<std::string>* journal;
    explicit CountingPlatform(std::vector<std::string>& into) : journal(&into) {}

    Vector2Int ScreenSize() const override { return {1, 1}; }
    void PollInput() override {}
    void DrawFrame() override { journal->push_back("draw"); }
    void EndFrame() override { journal->push_back("end"); }
    bool RunFrame() override {
        if (!AttachedRuntime()) return false;
        AttachedRuntime()->RunFrame(1.f / 60.f);
        return true;
    }
    bool AudioOpen() const override { return false; }
    UrlOpening OpenUrl(const std::string& url) override {
        journal->push_back("open " + url);
        return UrlOpening::Opened;
    }
    bool QuitRequested() const override { return false; }
};

struct AttachTest : ::testing::Test {
    Runtime rt;
    std::vector<std::string> journal;
    AttachTest() { Device::Reset(); }
    ~AttachTest() override { Device::Reset(); }
};

TEST_F(AttachTest, TheFrameAndTheLinksReachTheAttachedBackendInFrameOrder) {
    CountingPlatform platform(journal);
    EXPECT_EQ(platform.AttachedRuntime(), nullptr);
    Attach(rt, platform);
    EXPECT_EQ(platform.AttachedRuntime(), &rt);
    ASSERT_TRUE(platform.RunFrame());
    Device::OpenUrl("https://example.org/a");
    EXPECT_EQ(journal, (std::vector<std::string>{"draw", "end", "open https://example.org/a"}));
}

TEST_F(AttachTest, ARuntimeThatOutlivesItsBackendKeepsNoCallbackOfIt) {
    {
        auto platform = std::make_unique<CountingPlatform>(journal);
        Attach(rt, *platform);
        rt.RunFrame(1.f / 60.f);
    }
    EXPECT_EQ(rt.EndOfFrameHookCount(), 0u);
    EXPECT_FALSE(rt.HasDrawStep());
    rt.RunFrame(1.f / 60.f);
    Device::OpenUrl("https://example.org/gone");
    EXPECT_EQ(journal, (std::vector<std::string>{"draw", "end"}));
    EXPECT_EQ(Device::OpenedUrls().size(), 1u) << "the link is still recorded";
}

TEST_F(AttachTest, ADetachedBackendLeavesNoHookAndPlaysNoFrame) {
    CountingPlatform platform(journal);
    Attach(rt, platform);
    ASSERT_EQ(rt.EndOfFrameHookCount(), 1u);
    platform.Detach();
    EXPECT_EQ(platform.AttachedRuntime(), nullptr);
    EXPECT_EQ(rt.EndOfFrameHookCount(), 0u);
    EXPECT_FALSE(rt.HasDrawStep());
    EXPECT_FALSE(platform.RunFrame());
    rt.RunFrame(1.f / 60.f);
    Device::OpenUrl("https://example.org/detached");
    EXPECT_TRUE(journal.empty());
    platform.Detach(); // twice is harmless
    EXPECT_EQ(rt.EndOfFrameHookCount(), 0u);
}

TEST_F(AttachTest, AttachingAgainAndAgainKeepsOneHookAndAFrameDrawsAndEndsOnce) {
    CountingPlatform platform(journal);
    for (int i = 0; i < 3; ++i)
        Attach(rt, platform);
    EXPECT_EQ(rt.EndOfFrameHookCount(), 1u);
    rt.RunFrame(1.f / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"draw", "end"}));
    platform.Detach();
    EXPECT_EQ(rt.EndOfFrameHookCount(), 0u);
    EXPECT_FALSE(rt.HasDrawStep());
}

TEST_F(AttachTest, AHookOfTheGameBesideTheBackendStaysThroughADetach) {
    int ended = 0;
    FrameHook own = rt.AddEndOfFrameHook([&] { ++ended; });
    CountingPlatform platform(journal);
    Attach(rt, platform);
    platform.Detach();
    rt.RunFrame(1.f / 60.f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(rt.EndOfFrameHookCount(), 1u);
}

// A backend may outlive its runtime (a window kept open across test runs):
// it then plays nothing, and letting it go touches no runtime.
TEST(AttachAcrossRuntimes, ABackendThatOutlivesItsRuntimeIsAttachedToNoneAndAttachesToTheNext) {
    Device::Reset();
    std::vector<std::string> journal;
    CountingPlatform platform(journal);
    std::optional<Runtime> first(std::in_place);
    Attach(*first, platform);
    first.reset();
    EXPECT_EQ(platform.AttachedRuntime(), nullptr);
    EXPECT_FALSE(platform.RunFrame());

    Runtime second;
    Attach(second, platform);
    EXPECT_EQ(second.EndOfFrameHookCount(), 1u);
    ASSERT_TRUE(platform.RunFrame());
    EXPECT_EQ(journal, (std::vector<std::string>{"draw", "end"}));
    platform.Detach();
    EXPECT_EQ(second.EndOfFrameHookCount(), 0u);
    Device::Reset();
}

} // namespace
