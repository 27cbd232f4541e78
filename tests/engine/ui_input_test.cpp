// Pointer input as the user interface and the board see it.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/services.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

// Members are built in the order they are declared, and before the constructor's body runs: first
// the runtime, then the canvas object, and only then StartServices. Keep rt above canvas, so that
// the runtime already exists when the scene object is created and outlives the reference to it.
struct Ui : ::testing::Test {
    Runtime rt;
    Ui() { StartServices(rt); }
    void Frame() { rt.RunFrame(1.f / 60); }

    SceneObject& canvas = []() -> SceneObject& {
        auto& c = SceneObject::Create("Canvas");
        c.AddComponent<Canvas>();
        c.AddComponent<RectTransform>();
        return c;
    }();

    // The anchor sits at the canvas corner and the pivot in the button's middle, so center is
    // measured from that corner: {540, 960} with size {200, 200} covers x 440 to 640 and y 860 to
    // 1060. The tests reuse the same numbers as pointer positions. The local rt hides the
    // fixture's runtime here.
    Button& MakeButton(Vector2 center, Vector2 size) {
        auto& o = SceneObject::Create("Button", &canvas);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchor({0.f, 0.f});
        rt.pivot = {0.5f, 0.5f};
        rt.anchoredPosition = center;
        rt.sizeDelta = size;
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
};

} // namespace

TEST_F(Ui, ATapIsAPressInOneFrameAndAReleaseInTheNext) {
    // Both events wait in the queue before the first frame, yet the release must show up one frame
    // later, so that code polling once a frame sees the press and the release apart.
    Input::QueuePointerDown({10.f, 10.f});
    Input::QueuePointerUp({10.f, 10.f});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A third frame with nothing queued shows that the release flag lasts a single frame.
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(Ui, AButtonClicksOnPressAndReleaseOverItOnlyWhileInteractable) {
    Button& b = MakeButton({540.f, 960.f}, {200.f, 200.f});
    int clicks = 0;
    b.onClick.Subscribe([&] { ++clicks; });
    // Two frames are needed because the release is delivered in the frame after the press; with
    // one, it would still be queued when the next tap starts.
    auto tap = [&](Vector2 p) {
        Input::QueuePointerDown(p);
        Input::QueuePointerUp(p);
        Frame();
        Frame();
    };
    tap({540.f, 960.f});
    EXPECT_EQ(clicks, 1);
    tap({100.f, 100.f});
    EXPECT_EQ(clicks, 1);
    // The count is never reset, so staying at 1 means this tap added nothing.
    b.SetInteractable(false);
    tap({540.f, 960.f});
    EXPECT_EQ(clicks, 1);
}

// What a fast finger or a moving mouse hands the queue between two frames;
// each batch is followed by one frame. Every press and release must land in
// order, each looked up where it happened.
TEST_F(Ui, EveryPressAndReleaseClicksTheControlItHappenedOn) {
    // The buttons cover x 200 to 400 and 680 to 880, so each test point lies on one button only.
    Button& left = MakeButton({300.f, 960.f}, {200.f, 200.f});
    Button& right = MakeButton({780.f, 960.f}, {200.f, 200.f});
    int leftClicks = 0, rightClicks = 0;
    left.onClick.Subscribe([&] { ++leftClicks; });
    right.onClick.Subscribe([&] { ++rightClicks; });
    const Vector2 l{300.f, 960.f}, r{780.f, 960.f};

    enum Kind { Move, Down, Up, Began, Ended };
    struct Event {
        Kind kind;
        Vector2 at;
    };
    using Batch = std::vector<Event>;
    // Events in one batch are queued together before a single frame; left and right are the clicks
    // expected over the whole case.
    struct Case {
        const char* name;
        std::vector<Batch> batches;
        int left, right;
    };
    const Case cases[] = {
        {"two taps queued before one frame", {{{Down, l}, {Up, l}, {Down, r}, {Up, r}}}, 1, 1},
        {"taps one frame apart",
         {{{Move, l}, {Down, l}, {Up, l}}, {{Move, r}, {Down, r}, {Up, r}}},
         1,
         1},
        {"the pointer moves on as it is released", {{{Down, l}}, {{Up, l}, {Move, r}}}, 1, 0},
        {"a tap and a move in one batch", {{{Down, l}, {Up, l}, {Move, r}}}, 1, 0},
        {"two touches queued before one frame",
         {{{Began, l}, {Ended, l}, {Began, r}, {Ended, r}}},
         1,
         1},
        {"a finger slides off as it lifts", {{{Began, l}}, {{Ended, l}, {Move, r}}}, 1, 0},
        {"pressed on one, released on the other", {{{Down, l}}, {{Move, r}, {Up, r}}}, 0, 0},
    };
    for (const Case& c : cases) {
        // The buttons and their subscriptions are shared by all cases, so the counts start again
        // for each.
        leftClicks = rightClicks = 0;
        for (const Batch& batch : c.batches) {
            for (const Event& e : batch) {
                switch (e.kind) {
                case Move:
                    Input::QueuePointerMove(e.at);
                    break;
                case Down:
                    Input::QueuePointerDown(e.at);
                    break;
                case Up:
                    Input::QueuePointerUp(e.at);
                    break;
                case Began:
                    // Began and Ended use the same touch id, which pairs the lift with its press.
                    Input::QueueTouchBegan(7, e.at);
                    break;
                case Ended:
                    Input::QueueTouchEnded(7, e.at);
                    break;
                }
            }
            Frame();
        }
        // Lets queued events run out before counting, so none leak into the next case. Two taps in
        // one batch are four events; even at one a frame, three are left after the batch's own
        // frame.
        for (int i = 0; i < 4; ++i)
            Frame();
        EXPECT_EQ(leftClicks, c.left) << c.name;
        EXPECT_EQ(rightClicks, c.right) << c.name;
    }
}

TEST_F(Ui, PointerOverUiFollowsActiveControlsOnly) {
    Button& b = MakeButton({540.f, 960.f}, {200.f, 200.f});
    Input::QueuePointerMove({540.f, 960.f});
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // No frame runs between this and the next check, so the answer must follow the active state at
    // the time of the call.
    b.sceneObject().SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(Ui, TheTopmostControlTakesTheClick) {
    Button& under = MakeButton({540.f, 960.f}, {400.f, 400.f});
    // Created later under the same canvas, this button lies on top; the tap point is inside both,
    // and the click must not pass through to the lower one.
    Button& over = MakeButton({540.f, 960.f}, {100.f, 100.f});
    int underClicks = 0, overClicks = 0;
    under.onClick.Subscribe([&] { ++underClicks; });
    over.onClick.Subscribe([&] { ++overClicks; });
    Input::QueuePointerDown({540.f, 960.f});
    Input::QueuePointerUp({540.f, 960.f});
    Frame();
    Frame();
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
}

TEST(Canvas, ScalesTheReferenceToFitAndGrowsAlongTheLongerSide) {
    Runtime rt;
    auto& c = SceneObject::Create("Canvas").AddComponent<Canvas>();
    struct Case {
        int w, h;
        float scale, width, height;
    };
    // The smaller of width / 1080 and height / 1920 sets the scale, and the rect is the screen
    // size divided by it. For 1536x2048 the ratios are 1.422 and 1.067, so the scale is 1.067 and
    // the rect 1440 by 1920.
    for (Case k : {Case{1080, 1920, 1.f, 1080.f, 1920.f}, Case{540, 960, 0.5f, 1080.f, 1920.f},
                   Case{1080, 2340, 1.f, 1080.f, 2340.f},
                   Case{1536, 2048, 2048.f / 1920.f, 1440.f, 1920.f}}) {
        Screen::SetSize(k.w, k.h);
        EXPECT_NEAR(c.scaleFactor(), k.scale, 1e-4f) << k.w << "x" << k.h;
        EXPECT_NEAR(c.rect().width, k.width, 0.5f) << k.w << "x" << k.h;
        EXPECT_NEAR(c.rect().height, k.height, 0.5f) << k.w << "x" << k.h;
    }
}

TEST(Animator, NormalizedTimeReachesOneAtItsLengthAndSpeedScalesIt) {
    Runtime rt;
    auto& a = SceneObject::Create("Panel").AddComponent<Animator>();
    a.AddState("Show", 0.25f, nullptr);
    rt.RunFrame(1.f / 60);
    for (float speed : {1.f, 2.f}) {
        a.SetSpeed(speed);
        // Playing the state again must restart its time; otherwise the second pass would begin at
        // the end and count no frames.
        a.Play("Show");
        int frames = 0;
        // The small margin keeps rounding in the summed frame times from costing an extra frame.
        while (a.GetCurrentAnimatorStateInfo(0).normalizedTime < 1.f - 1e-4f) {
            rt.RunFrame(1.f / 60);
            ++frames;
        }
        // 0.25 seconds at 60 frames a second is 15 frames; at double speed it is 7.5, rounded up
        // to 8 whole frames.
        EXPECT_EQ(frames, speed == 1.f ? 15 : 8) << "speed " << speed;
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Show"));
    }
}
