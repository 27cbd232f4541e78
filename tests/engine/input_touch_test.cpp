// Fingers on a touch screen: each landing finger is a press of the primary
// pointer, one a frame, where that finger landed; a finger counts among the
// touches from the frame it lands to the frame it lifts, and is gone the frame
// after. The cursor and the focus ring read "pointer in use" from that count.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

TEST(Touches, TwoFingersLandOneFrameApartAndLeaveTheFrameAfterTheyLift) {
    Runtime rt;
    const Vector2 a{100.f, 200.f}, b{700.f, 1500.f};
    struct Step {
        const char* what;
        std::function<void()> queue; // before the frame
        std::vector<int> fingers;    // the touches in that frame, in order
        bool down;                   // a press this frame
        bool up;                     // a release this frame
        Vector2 pointer;
    };
    const Step steps[] = {
        {"two fingers reported before one frame: the first lands",
         [&] {
             Input::QueueTouchBegan(1, a);
             Input::QueueTouchBegan(2, b);
         },
         {1},
         true,
         false,
         a},
        {"the second lands on the next frame, where it landed", [] {}, {1, 2}, true, false, b},
        {"both rest", [] {}, {1, 2}, false, false, b},
        {"the first lifts: it still counts in this frame",
         [&] { Input::QueueTouchEnded(1, a); },
         {1, 2},
         false,
         true,
         a},
        {"and is gone in the next, the other staying", [] {}, {2}, false, false, a},
        {"the second lifts", [&] { Input::QueueTouchEnded(2, b); }, {2}, false, true, b},
        {"no finger is left", [] {}, {}, false, false, b},
    };
    for (const Step& step : steps) {
        step.queue();
        Input::BeginFrame();
        std::vector<int> fingers;
        for (int i = 0; i < Input::touchCount(); ++i)
            fingers.push_back(Input::GetTouch(i).fingerId);
        EXPECT_EQ(fingers, step.fingers) << step.what;
        EXPECT_EQ(Input::GetMouseButtonDown(0), step.down) << step.what;
        EXPECT_EQ(Input::GetMouseButtonUp(0), step.up) << step.what;
        EXPECT_EQ(Input::mousePosition().x, step.pointer.x) << step.what;
        EXPECT_EQ(Input::mousePosition().y, step.pointer.y) << step.what;
    }
}

} // namespace
