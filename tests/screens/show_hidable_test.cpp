// The panel base: states, the active flag, callbacks and their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "screens/pop_up_panel.h"
#include "screens/scene_fields.h"
#include "screens/show_hidable.h"

namespace {
// Tests the panel base on a bare runtime, without scenes or services, and then the pop-up panel
// built from hand-made parts. A small panel class writes its enable and completion calls to this
// global log, and the state event and the callbacks of the tests write to the same one, so a
// single list gives the order of everything. The fixture empties it for each test. Panels without
// an animator finish inside the call; those with one need frames to be run.
std::vector<std::string> g_log;

class LoggingPanel : public ShowHidable {
protected:
    void OnEnable() override {
        // Logged before the base class handles the enabling, so the entry holds the state at the
        // moment the object becomes active: still Hide during a Show.
        g_log.push_back(std::string("enable in ") + ToString(CurrentShowState()));
        ShowHidable::OnEnable();
    }
    void OnShowCompleted() override { g_log.push_back("shown"); }
    void OnHideCompleted() override { g_log.push_back("hidden"); }
};
} // namespace

namespace {

struct Panels : ::testing::Test {
    engine::Runtime rt;
    // The log outlives the fixture, so entries of an earlier test would otherwise stand in front
    // of this one's.
    Panels() { g_log.clear(); }
    void Frame() { rt.RunFrame(1.f / 60); }

    // Returns a panel that is wired but inactive, as Show requires. The build scope stays open
    // until the object has been switched off, and building leaves no "enable" in the log: the
    // first test finds only the one from Show.
    LoggingPanel& MakePanel(bool withAnimator) {
        engine::BuildScope scope;
        auto& o = engine::SceneObject::Create("Panel");
        auto& p = o.AddComponent<LoggingPanel>();
        if (withAnimator) {
            auto& a = o.AddComponent<engine::Animator>();
            // Each state lasts 0.2 s, which is 12 frames of 1/60 s.
            a.AddState("Show", 0.2f, nullptr);
            a.AddState("Hide", 0.2f, nullptr);
            engine::SceneFields<ShowHidable>::SetAnimator(p, &a);
        }
        o.SetActive(false);
        p.ShowStateChanged().Subscribe([](IShowHideable&, bool showing) {
            g_log.push_back(showing ? "changed true" : "changed false");
        });
        return p;
    }
};

} // namespace

TEST_F(Panels, WithoutAnAnimatorShowAndHideFinishInsideTheCallInOrder) {
    LoggingPanel& p = MakePanel(false);
    p.Show(true, [&] {
        g_log.push_back(std::string("callback active ") + (p.Showing() ? "yes" : "no"));
    });
    EXPECT_EQ(g_log, (std::vector<std::string>{"enable in Hide", "changed true", "shown",
                                               "callback active yes"}));
    EXPECT_EQ(p.CurrentShowState(), ShowState::Show);
    g_log.clear();
    // By the time the callback runs the panel is already inactive, whereas the callback of Show
    // finds it active.
    p.Hide(true, [&] {
        g_log.push_back(std::string("callback active ") + (p.Showing() ? "yes" : "no"));
    });
    EXPECT_EQ(g_log, (std::vector<std::string>{"changed false", "hidden", "callback active no"}));
    EXPECT_EQ(p.CurrentShowState(), ShowState::Hide);
}

TEST_F(Panels, ShowingAVisiblePanelOrHidingAHiddenOneIsAnErrorAndChangesNothing) {
    LoggingPanel& p = MakePanel(true);
    // A new panel is already hidden, so Hide has nothing to do and throws.
    EXPECT_THROW(p.Hide(), engine::InvalidOperationError);
    p.Show();
    EXPECT_EQ(p.CurrentShowState(), ShowState::ShowAnimation);
    EXPECT_THROW(p.Show(), engine::InvalidOperationError) << "also while the show animation runs";
    // 20 frames are more than the 12 the show animation takes, so the state has settled at Show.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(p.CurrentShowState(), ShowState::Show);
    p.Hide();
    EXPECT_THROW(p.Show(), engine::InvalidOperationError) << "still active during the hide";
    EXPECT_EQ(p.CurrentShowState(), ShowState::HideAnimation);
}

TEST_F(Panels, AnimatedShowCompletesOnceTheShowStateReachesItsEnd) {
    LoggingPanel& p = MakePanel(true);
    int done = 0;
    p.Show(true, [&] { ++done; });
    int frames = 0;
    // The limit ends the loop when the callback never comes; the frame count then fails the test.
    while (done == 0 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 12) << "0.2 s at 60 fps, the last frame reaching 0.99";
    EXPECT_EQ(p.CurrentShowState(), ShowState::Show);
}

TEST_F(Panels, DependObjectsFollowThePanelAndADestroyedOneIsSkipped) {
    LoggingPanel& p = MakePanel(false);
    auto& a = engine::SceneObject::Create("a");
    auto& b = engine::SceneObject::Create("b");
    engine::SceneFields<ShowHidable>::AddDepend(p, a);
    engine::SceneFields<ShowHidable>::AddDepend(p, b);
    // Switched off first, so that Show has a change to make that the test can see.
    a.SetActive(false);
    p.Show(false);
    EXPECT_TRUE(a.activeSelf());
    // The object is destroyed while the panel still lists it, so Hide has to pass over the dead
    // entry and still reach a.
    engine::DestroyImmediate(b);
    p.Hide(false);
    EXPECT_FALSE(a.activeSelf());
}

TEST_F(Panels, APopUpFillsItsSlotsAndAClickHidesThenRunsTheActionOnce) {
    // Kept on the heap so that the scope can be ended by the delete below, in the middle of the
    // test, while the references to the parts stay usable. It has to cover the wiring and the
    // switching off.
    engine::BuildScope* scope = new engine::BuildScope;
    auto& o = engine::SceneObject::Create("PopUp");
    auto& popup = o.AddComponent<PopUpPanel>();
    auto& title = engine::SceneObject::Create("Title", &o).AddComponent<engine::Text>();
    auto& message = engine::SceneObject::Create("Message", &o).AddComponent<engine::Text>();
    std::vector<engine::Button*> slots;
    // Four slots against two buttons in the model, so the test also sees the unused slots switched
    // off.
    for (int i = 0; i < 4; ++i) {
        auto& slot = engine::SceneObject::Create("Slot", &o);
        slots.push_back(&slot.AddComponent<engine::Button>());
        engine::SceneObject::Create("Label", &slot).AddComponent<engine::Text>();
    }
    engine::SceneFields<PopUpPanel>::Wire(popup, &title, &message, slots);
    o.SetActive(false);
    delete scope;

    // The actions capture these counters by reference, and the separate counters show which of the
    // two buttons ran.
    int first = 0, second = 0;
    PopUpPanel::ViewModel model{
        "Congratulation!", "Done.", {{"Exit", [&] { ++first; }}, {"Ok", [&] { ++second; }}}};
    popup.SetMViewModel(model);
    popup.Show(false);
    EXPECT_TRUE(slots[0]->sceneObject().activeSelf());
    EXPECT_TRUE(slots[1]->sceneObject().activeSelf());
    EXPECT_FALSE(slots[2]->sceneObject().activeSelf());
    EXPECT_FALSE(slots[3]->sceneObject().activeSelf());
    EXPECT_EQ(slots[1]->sceneObject().GetComponentInChildren<engine::Text>()->text(), "Ok");
    EXPECT_EQ(title.text(), "Congratulation!");
    // Nothing is stepped here: the hide and the action both finish inside Raise.
    slots[1]->onClick.Raise();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(popup.Showing());

    // "Second" takes the slot that "Ok" had and brings no action. A handler left from the first
    // model would raise the counter to 2, and calling an empty function would throw.
    popup.SetMViewModel({"Again", "", {{"Only", [&] { ++first; }}, {"Second", nullptr}}});
    popup.Show(false);
    slots[1]->onClick.Raise();
    EXPECT_EQ(second, 1) << "an earlier action no longer runs";
}
