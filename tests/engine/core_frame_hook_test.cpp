// A callback put into a runtime's frame lasts as long as its hold: it may
// let itself or another go in the middle of the frame's pass, one added
// during the pass waits for the next frame, and a hold may outlive its
// runtime.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

TEST(FrameHook, AHookThatLetsItselfAndTheNextGoMidPassEndsThemBothAtOnce) {
    Runtime rt;
    std::vector<std::string> ran;
    FrameHook first, second, third;
    first = rt.AddEndOfFrameHook([&] {
        ran.push_back("first");
        first.Reset();  // its own hold, while it runs
        second.Reset(); // the next one: skipped from now on
    });
    second = rt.AddEndOfFrameHook([&] { ran.push_back("second"); });
    third = rt.AddEndOfFrameHook([&] { ran.push_back("third"); });
    rt.RunFrame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(rt.EndOfFrameHookCount(), 1u);
    ran.clear();
    rt.RunFrame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"third"}));
}

TEST(FrameHook, AHookAddedDuringThePassRunsFromTheNextFrame) {
    Runtime rt;
    std::vector<std::string> ran;
    std::vector<FrameHook> added;
    FrameHook adder = rt.AddEndOfFrameHook([&] {
        ran.push_back("adder");
        // Enough new hooks that the list must grow under the running one.
        if (added.empty())
            for (int i = 0; i < 16; ++i)
                added.push_back(rt.AddEndOfFrameHook([&] { ran.push_back("added"); }));
        ran.push_back("adder after");
    });
    rt.RunFrame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"adder", "adder after"}));
    ran.clear();
    rt.RunFrame(kFrame);
    std::vector<std::string> expected{"adder", "adder after"};
    expected.insert(expected.end(), 16, "added");
    EXPECT_EQ(ran, expected);
}

TEST(FrameHook, AMovedHoldKeepsTheHookAndAHoldMovedOverLetsItsOwnGo) {
    Runtime rt;
    int a = 0, b = 0;
    FrameHook first = rt.AddEndOfFrameHook([&] { ++a; });
    FrameHook kept = std::move(first);
    EXPECT_FALSE(first.Held());
    EXPECT_TRUE(kept.Held());
    kept = rt.AddEndOfFrameHook([&] { ++b; });
    rt.RunFrame(kFrame);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(rt.EndOfFrameHookCount(), 1u);
}

TEST(FrameHook, SettingTheDrawStepAgainLetsTheLastOneGo) {
    Runtime rt;
    std::vector<std::string> drew;
    FrameHook old = rt.SetDrawStep([&] { drew.push_back("old"); });
    FrameHook now = rt.SetDrawStep([&] { drew.push_back("new"); });
    EXPECT_FALSE(old.Held());
    rt.RunFrame(kFrame);
    old.Reset(); // lets nothing else go
    rt.RunFrame(kFrame);
    EXPECT_EQ(drew, (std::vector<std::string>{"new", "new"}));
    now.Reset();
    EXPECT_FALSE(rt.HasDrawStep());
}

TEST(FrameHook, AHoldThatOutlivesItsRuntimeHasNothingToLetGo) {
    FrameHook hold;
    {
        Runtime rt;
        hold = rt.AddEndOfFrameHook([] {});
        EXPECT_TRUE(hold.Held());
    }
    EXPECT_FALSE(hold.Held());
    hold.Reset();
    Runtime next;
    EXPECT_EQ(next.EndOfFrameHookCount(), 0u);
}

} // namespace
