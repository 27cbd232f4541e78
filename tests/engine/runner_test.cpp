// The headless runner's script: commands, errors that name their line, and
// the state dump.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/frame_services.h"
#include "engine/testing/script_runner.h"
#include "engine/ui/graphic.h"

using namespace engine;

namespace {
struct Runner : ::testing::Test {
    Runtime rt;
    std::ostringstream out;
    ScriptRunner runner{rt, out};
    Runner() { InstallFrameServices(rt); }
};
} // namespace

TEST_F(Runner, FramesWaitAndDumpReportTheClockAndTheActiveObjects) {
    auto& root = SceneObject::Create("Root");
    auto& label = SceneObject::Create("Label", &root);
    label.AddComponent<Text>().SetText("Level 1");
    SceneObject::Create("Hidden", &root).SetActive(false);
    runner.RunText("frames 3 # comment\n\nwait 0.1\ndump\n");
    nlohmann::json state = nlohmann::json::parse(out.str());
    EXPECT_EQ(state["frame"], 9);
    EXPECT_NEAR(state["time"].get<double>(), 0.15, 1e-6);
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
                   Case{"key Banana\n", "line 1: key: unknown key 'Banana'"}}) {
        try {
            runner.RunText(c.script);
            ADD_FAILURE() << c.script;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(rt.FrameCount(), 0) << "a bad line stops the script before it runs";
}

TEST_F(Runner, TapUsesTopLeftPixelsAndKeyGoesDownNextFrame) {
    runner.RunText("tap 100 300\nkey F\nframes 1\n");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_EQ(Input::mousePosition().x, 100.f);
    EXPECT_EQ(Input::mousePosition().y, 1920.f - 300.f);
}
