// Pointer input as the user interface and the board see it.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/scene/frame_services.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

struct Ui : ::testing::Test {
    Runtime rt;
    Ui() { InstallFrameServices(rt); }
    void Frame() { rt.RunFrame(1.f / 60); }

    SceneObject& canvas = []() -> SceneObject& {
        auto& c = SceneObject::Create("Canvas");
        c.AddComponent<Canvas>();
        c.AddComponent<RectTransform>();
        return c;
    }();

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
    Input::QueuePointerDown({10.f, 10.f});
    Input::QueuePointerUp({10.f, 10.f});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(Ui, AButtonClicksOnPressAndReleaseOverItOnlyWhileInteractable) {
    Button& b = MakeButton({540.f, 960.f}, {200.f, 200.f});
    int clicks = 0;
    b.onClick.Subscribe([&] { ++clicks; });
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
    b.SetInteractable(false);
    tap({540.f, 960.f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, PointerOverUiFollowsActiveControlsOnly) {
    Button& b = MakeButton({540.f, 960.f}, {200.f, 200.f});
    Input::QueuePointerMove({540.f, 960.f});
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    b.sceneObject().SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(Ui, TheTopmostControlTakesTheClick) {
    Button& under = MakeButton({540.f, 960.f}, {400.f, 400.f});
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
        a.Play("Show");
        int frames = 0;
        while (a.GetCurrentAnimatorStateInfo(0).normalizedTime < 1.f - 1e-4f) {
            rt.RunFrame(1.f / 60);
            ++frames;
        }
        EXPECT_EQ(frames, speed == 1.f ? 15 : 8) << "speed " << speed;
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Show"));
    }
}
