// The headless runner's script: commands, errors that name their line, and
// the state dump.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/services.h"
#include "engine/script/finger_reach.h"
#include "engine/script/script_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/storage_test_folder.h"

using namespace engine;

namespace {
// Fixture that plays script text against a fresh runtime. The runner is given both `rt` and `out`,
// so they are declared before it and destroyed after it; dumps end up in `out`.
struct Runner : ::testing::Test {
    Runtime rt;
    std::ostringstream out;
    ScriptRunner runner{rt, out};
    Runner() { StartServices(rt); }

    // The script's refusal, or "" when it ran.
    std::string Refusal(const std::string& script) {
        try {
            runner.RunText(script);
        } catch (const ScriptError& e) {
            // Only script errors become text; an exception of another type still escapes and fails
            // the test.
            return e.what();
        }
        return "";
    }
};

// A canvas of buttons on the 1080 x 1920 screen; centres count from the
// bottom left, as the canvas does.
struct Controls : Runner {
    // Created by a member initialiser, which runs once the Runner base, and with it the runtime,
    // is ready. The fixture keeps just a reference to the canvas.
    SceneObject& canvas = []() -> SceneObject& {
        auto& c = SceneObject::Create("Canvas");
        c.AddComponent<Canvas>();
        c.AddComponent<RectTransform>();
        return c;
    }();

    RectTransform& Place(const char* name, Vector2 centre, Vector2 size,
                         SceneObject* parent = nullptr) {
        auto& o = SceneObject::Create(name, parent ? parent : &canvas);
        auto& rect = o.AddComponent<RectTransform>();
        // With the anchor at the parent's bottom left and the pivot in the middle,
        // anchoredPosition is the control's centre measured from that corner.
        rect.SetAnchor({0.f, 0.f});
        rect.pivot = {0.5f, 0.5f};
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return rect;
    }
    RectTransform& MakeButton(const char* name, Vector2 centre, Vector2 size) {
        auto& rect = Place(name, centre, size);
        rect.sceneObject().AddComponent<Image>();
        rect.sceneObject().AddComponent<Button>();
        return rect;
    }
    std::string PressRefusal(const RectTransform& control) {
        try {
            // The point itself is not needed, only whether finding it throws. The quoted path is
            // the name that the error message starts with.
            PressPointOf(control, "'" + control.sceneObject().Path() + "'");
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "";
    }
};
} // namespace

TEST_F(Runner, FramesWaitAndDumpReportTheClockAndTheActiveObjects) {
    auto& root = SceneObject::Create("Root");
    auto& label = SceneObject::Create("Label", &root);
    label.AddComponent<Text>().SetText("Level 1");
    SceneObject::Create("Hidden", &root).SetActive(false);
    // 0.1 s at 60 frames a second is 6 frames, so with the first 3 the clock stands at frame 9 and
    // 9 / 60 = 0.15 s. The comment and the blank line count for nothing, and dump adds no frame.
    runner.RunText("frames 3 # comment\n\nwait 0.1\ndump\n");
    nlohmann::json state = nlohmann::json::parse(out.str());
    EXPECT_EQ(state["frame"], 9);
    EXPECT_NEAR(state["time"].get<double>(), 0.15, 1e-6);
    // Root and Label are listed; Hidden is inactive and left out.
    ASSERT_EQ(state["objects"].size(), 2u);
    EXPECT_EQ(state["objects"][1]["path"], "Root/Label");
    EXPECT_EQ(state["objects"][1]["text"], "Level 1");
}

TEST_F(Runner, BadLinesAreRefusedBeforeAnythingRunsAndNameTheirLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (Case c : {Case{"frames 1\nfly 2\n", "line 2: unknown command 'fly'"},
                   Case{"tap 10\n", "line 1: 'tap' takes 2 arguments (usage: tap X Y)"},
                   Case{"frames x\n", "line 1: frames: 'x' is not a whole number"},
                   Case{"key Banana\n", "line 1: key: unknown key 'Banana'"},
                   // Values are checked wherever they stand, so no earlier
                   // line plays (and saves) anything; a wait no run could
                   // play says why.
                   Case{"frames 5\nframes abc\n", "line 2: frames: 'abc' is not a whole number"},
                   Case{"frames 5\nframes -5\n", "line 2: frames: N must not be negative"},
                   Case{"frames 5\nkey NOPE\n", "line 2: key: unknown key 'NOPE'"},
                   Case{"wait 1\nwait -1\n", "line 2: wait: SECONDS must not be negative"},
                   Case{"wait 1\nwait 40000000\n",
                        "line 2: wait: 4e+07 s at 0.0166667 s a frame is more than the "
                        "2147483647 frames one command may play"},
                   Case{"wait 1\nwait 1e30\n",
                        "line 2: wait: 1e+30 s at 0.0166667 s a frame is more than the "
                        "2147483647 frames one command may play"},
                   Case{"wait 1\nwait 1e40\n",
                        "line 2: wait: '1e40' is beyond the range of numbers the runner takes"},
                   Case{"frames 1\ntap 1 nan\n", "line 2: tap: 'nan' is not a number"},
                   Case{"frames 1\nwheel 1 2 x\n", "line 2: wheel: 'x' is not a number"}}) {
        try {
            runner.RunText(c.script);
            // Reached only if the script was accepted, which is a failure for each of these cases.
            ADD_FAILURE() << c.script;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // One runner plays the whole table, so a single check at the end shows that none of the
    // scripts, even those with a good first line, played a frame.
    EXPECT_EQ(rt.FrameCount(), 0) << "a bad line stops the script before it runs";
}

// Two runs take turns through files: one marks, the other holds, playing no
// frame, until the mark is there.
TEST_F(Runner, WaitForHoldsWithoutFramesUntilAnotherMarks) {
    storage_test::TempFolder folder;
    const std::string mark = (folder / "ready").string();
    // The file is written under another name and then renamed, so the awaited name appears in one
    // step. The delay gives the script time to start waiting; if the script is slower than that,
    // it finds the mark already there and the result is the same.
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ofstream(mark + ".tmp").flush();
        std::filesystem::rename(mark + ".tmp", mark);
    });
    runner.RunText("frames 2\nwait-for " + mark + "\nframes 1\n");
    // The thread uses `mark` by reference, so it is joined while that string is still alive.
    other.join();
    EXPECT_EQ(rt.FrameCount(), 3) << "no frame while waiting";

    const std::string again = (folder / "again").string();
    // Marking the same file twice is allowed, and waiting for a file that already exists returns
    // without playing a frame, so the count stays at 3.
    runner.RunText("mark " + again + "\nmark " + again + "\nwait-for " + again + "\n");
    EXPECT_TRUE(std::filesystem::exists(again));
    EXPECT_EQ(rt.FrameCount(), 3);
    EXPECT_EQ(Refusal("frames 1\nwait-for\n"),
              "line 2: 'wait-for' takes 1 argument (usage: wait-for FILE)");
    // mark does not create missing folders: `none` was never made, so the command is refused.
    EXPECT_EQ(Refusal("mark " + (folder / "none" / "x").string() + "\n"),
              "line 1: mark: cannot create " + (folder / "none" / "x").string());

    // A run that may not block gives up at once on a file nobody will make.
    runner.SetWaitForSeconds(0);
    const std::string never = (folder / "never").string();
    EXPECT_EQ(Refusal("wait-for " + never + "\n"),
              "line 1: wait-for: " + never + " did not appear within 0 s");
}

// A run with a frame budget plays up to it, whichever commands play the
// frames, and refuses the command that would pass it before its first frame.
TEST_F(Runner, AFrameBudgetRefusesTheCommandThatWouldPassIt) {
    // The budget covers the whole run and not one script, so the frames played by each RunText
    // below add up.
    runner.SetFrameBudget(36);
    EXPECT_EQ(Refusal("frames 10\nwait 0.25\ndrag 10 10 20 20\nframes 1\n"), "");
    // wait 0.25 is 15 frames at 60 a second and a drag plays 9, which makes 35 and leaves one
    // frame of the budget.
    EXPECT_EQ(rt.FrameCount(), 10 + 15 + 9 + 1);
    struct Case {
        const char* script;
        const char* refusal;
    };
    // With one frame left, each script asks for more. wait 0.03 is 1.8 frames' worth and so needs
    // a second one. The last case would overflow a 32-bit sum with the 35 already played, so the
    // check must hold for such counts too.
    for (const Case& c :
         {Case{"frames 2\n", "line 1: frames: the run may play 36 frames in all"},
          Case{"tap 5 5\nwait 0.03\n", "line 2: wait: the run may play 36 frames in all"},
          Case{"drag 1 1 2 2\n", "line 1: drag: the run may play 36 frames in all"},
          Case{"frames 2147483647\n", "line 1: frames: the run may play 36 frames in all"}})
        EXPECT_EQ(Refusal(c.script), c.refusal) << c.script;
    // The tap before the refused wait leaves the count alone as well, since a tap waits for a
    // later frame instead of playing one.
    EXPECT_EQ(rt.FrameCount(), 35) << "a refused command plays no frame";
    // Reaching the budget exactly is allowed, and `frames 0` still passes once it is used up.
    EXPECT_EQ(Refusal("frames 1\nframes 0\n"), "");
    EXPECT_EQ(rt.FrameCount(), 36);
}

TEST_F(Runner, TapUsesTopLeftPixelsAndKeyGoesDownNextFrame) {
    // Tap and key are queued and take effect in the next frame played, so `frames 1` is what makes
    // them visible to Input.
    runner.RunText("tap 100 300\nkey F\nframes 1\n");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_EQ(Input::mousePosition().x, 100.f);
    // Scripts count y from the top and Input counts it from the bottom: 300 down is 1920 - 300 =
    // 1620 up.
    EXPECT_EQ(Input::mousePosition().y, 1920.f - 300.f);
}

TEST_F(Runner, WheelTurnsForOneFrameAndDragHoldsThePressWhileItMoves) {
    // The wheel also moves the pointer to the given point, and its turn lasts for the next frame
    // alone.
    runner.RunText("wheel 100 300 -2\nframes 1\n");
    EXPECT_EQ(Input::mouseScrollDelta(), -2.f);
    EXPECT_EQ(Input::mousePosition().y, 1920.f - 300.f);
    runner.RunText("frames 1\n");
    EXPECT_EQ(Input::mouseScrollDelta(), 0.f) << "one frame only";

    // A drag plays its own frames and ends with the button still down at the last point. The
    // release comes with the next frame, so a script has to play one more for the drag to finish.
    runner.RunText("drag 100 300 100 700\n");
    EXPECT_TRUE(Input::GetMouseButton(0)) << "still held at the end point";
    EXPECT_EQ(Input::mousePosition().y, 1920.f - 700.f);
    runner.RunText("frames 1\n");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The end point is checked as well as the start: y 2000 is beyond a screen 1920 high.
    EXPECT_EQ(Refusal("drag 100 300 100 2000\n"),
              "line 1: drag: the point (100, 2000) is off screen (the screen is 1080 x 1920 "
              "pixels)");
}

TEST_F(Runner, ATapOffTheScreenIsRefusedAndPlaysNothing) {
    struct Case {
        const char* script;
        const char* refusal;
    };
    // The valid range includes 0 and stops short of the size: 1079.5 is still on screen, while
    // 1080 is one pixel too far.
    for (Case c : {
             Case{"tap 0 0\n", ""},
             Case{"tap 1079.5 1919.5\n", ""},
             Case{"tap -1 10\n", "line 1: tap: the point (-1, 10) is off screen (the screen is "
                                 "1080 x 1920 pixels)"},
             Case{"tap 1080 10\n", "line 1: tap: the point (1080, 10) is off screen (the screen is "
                                   "1080 x 1920 pixels)"},
             Case{"frames 1\ntap 10 2066\n", "line 2: tap: the point (10, 2066) is off screen "
                                             "(the screen is 1080 x 1920 pixels)"},
         }) {
        EXPECT_EQ(Refusal(c.script), c.refusal) << c.script;
        // Accepted taps are queued but no frame plays them here, so the input is cleared before
        // the next case.
        Input::Reset();
    }
}

TEST_F(Controls, APressLandsOnTheVisiblePartOfAControlThatNothingCovers) {
    // The canvas matches the screen at 1080 x 1920, so 960 up from the bottom is also 960 down
    // from the top. The buttons in this test are set apart, because they share one canvas and an
    // overlap would change the answers.
    EXPECT_EQ(PressPointOf(MakeButton("Whole", {540.f, 960.f}, {200.f, 100.f}), "whole"),
              (Vector2{540.f, 960.f}));
    // Half of it below the screen: a finger presses the half it sees.
    EXPECT_EQ(PressPointOf(MakeButton("Half", {540.f, 0.f}, {200.f, 100.f}), "half"),
              (Vector2{540.f, 1920.f - 25.f}));
    // A label that takes no press of its own is pressed through its button.
    RectTransform& button = MakeButton("Labelled", {200.f, 1500.f}, {300.f, 100.f});
    RectTransform& label = Place("Label", {0.f, 0.f}, {100.f, 40.f}, &button.sceneObject());
    // Place anchors to the bottom left, so this moves the label to the middle of its button.
    label.SetAnchor({0.5f, 0.5f});
    // With its raycast off, a press at the label lands on the button behind it. As that button is
    // the label's own parent, it does not count as covering it.
    label.sceneObject().AddComponent<Text>().SetRaycastTarget(false);
    EXPECT_EQ(PressRefusal(label), "");
}

TEST_F(Controls, APressNoFingerCouldMakeIsRefusedWithItsReason) {
    // Centre -100 and height 100 span -150 to -50 from the bottom, which the message gives from
    // the top as 1970 to 2070.
    RectTransform& below = MakeButton("Below", {540.f, -100.f}, {200.f, 100.f});
    RectTransform& right = MakeButton("Right", {1300.f, 960.f}, {200.f, 100.f});
    RectTransform& under = MakeButton("Under", {540.f, 960.f}, {200.f, 100.f});
    // Made after Under on the same canvas, so it lies on top, and at 400 x 400 round the same
    // centre it leaves no part of Under to press.
    MakeButton("Over", {540.f, 960.f}, {400.f, 400.f});
    EXPECT_EQ(PressRefusal(below),
              "'Canvas/Below' is off screen (it spans x 440..640, y 1970..2070 "
              "from the top left; the screen is 1080 x 1920 pixels)");
    EXPECT_EQ(PressRefusal(right),
              "'Canvas/Right' is off screen (it spans x 1200..1400, y 910..1010 "
              "from the top left; the screen is 1080 x 1920 pixels)");
    EXPECT_EQ(PressRefusal(under), "'Canvas/Under' is covered by 'Canvas/Over'");
}
