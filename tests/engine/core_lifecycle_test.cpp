// The lifecycle and frame order that every game component relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_registry.h"
#include "engine/scene/template.h"
#include "tests/engine/lifecycle_probe.h"

using namespace engine;

namespace {

using lifecycle_probe::g_events;
using lifecycle_probe::MakeProbe;
using lifecycle_probe::Probe;

// g_events outlives a single test, so SetUp empties it; the exact list comparisons below would
// otherwise see the hooks of an earlier test. The test framework builds a new fixture for each
// test, which gives each its own Runtime and LogCapture.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    Runtime rt;
    LogCapture log;
};

} // namespace

TEST_F(Lifecycle, ObjectsBuiltInAScopeAreCreatedInOrderAfterTheBuilderFinishes) {
    {
        // The inner braces matter: the Awake and OnEnable hooks run when this scope closes, so the
        // full list can only be checked after them.
        BuildScope scope;
        MakeProbe("a");
        MakeProbe("b");
        EXPECT_TRUE(g_events.empty()) << "creation waits for the builder";
    }
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, FrameRunsStartUpdateRoutinesLateUpdateEndOfFrameThenDestruction) {
    struct Ordered : Probe {
        Routine Tick() {
            // StartRoutine runs the body up to this first wait, so "routine" can only be recorded
            // once a frame is run, after Update.
            co_await NextFrame();
            g_events.push_back("routine");
            co_await WaitForEndOfFrame();
            g_events.push_back("endOfFrame");
        }
    };
    auto& o = SceneObject::Create("o");
    auto& p = o.AddComponent<Ordered>();
    p.tag = "p";
    p.StartRoutine(p.Tick());
    // Drops the Awake and OnEnable recorded while p was made, so that the comparison holds only
    // what the frame itself adds.
    g_events.clear();
    FrameHook hook = rt.AddEndOfFrameHook([] { g_events.push_back("hook"); });
    rt.RunFrame(1.f / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.Start", "p.Update", "routine", "p.LateUpdate",
                                                  "endOfFrame", "hook"}));
}

TEST_F(Lifecycle, ExceptionInOneUpdateIsLoggedAndTheNextComponentStillUpdates) {
    auto& a = MakeProbe("a");
    MakeProbe("b");
    a.throwInUpdate = true;
    rt.RunFrame(1.f / 60);
    // A search rather than a full comparison, because the frame records other hooks as well. b was
    // made after a, so its update comes after the one that throws.
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "b.Update"), g_events.end());
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_EQ(log.ErrorLines()[0],
              "Update of lifecycle_probe::Probe on 'a': InvalidOperationError");
}

TEST_F(Lifecycle, ActivationRunsEnableAndDisableHooksAtOnceForTheWholeSubtree) {
    auto& parent = MakeProbe("parent");
    MakeProbe("child", &parent.sceneObject());
    g_events.clear();
    // No frame is run in this test: the hooks must be in the list as soon as SetActive returns,
    // the parent's before the child's in both directions.
    parent.sceneObject().SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable"}));
    g_events.clear();
    parent.sceneObject().SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"parent.OnEnable", "child.OnEnable"}));
}

// activeInHierarchy is kept rather than walked: after every switch and every
// move, each object of a small tree must still read what the walk up its
// ancestors' own flags reads, and the hooks must have seen the same.
TEST_F(Lifecycle, ActiveInHierarchyFollowsEverySwitchAndMoveOfTheTree) {
    std::vector<SceneObject*> objects;
    const auto make = [&](const char* name, SceneObject* parent) {
        objects.push_back(&MakeProbe(name, parent).sceneObject());
        return objects.back();
    };
    SceneObject* root = make("root", nullptr);
    SceneObject* a = make("a", root);
    SceneObject* b = make("b", root);
    SceneObject* a1 = make("a1", a);
    SceneObject* a2 = make("a2", a);
    SceneObject* b1 = make("b1", b);
    SceneObject* loose = make("loose", nullptr);
    // The reference answer, worked out from the own flags alone: an object is active only if it
    // and each of its ancestors is switched on.
    const auto walked = [](const SceneObject& o) {
        for (const SceneObject* p = &o; p; p = p->parent())
            if (!p->activeSelf()) return false;
        return true;
    };
    // Every object was made lit; enabled while its enable hooks since then
    // have made up for its disable hooks.
    g_events.clear();
    // A balance of 0 means enabled, since the objects start enabled with an empty list. Switching
    // a off gives it -1, and its next enable hook brings it back to 0. A hook that ran twice would
    // also leave the balance wrong. Names are compared whole, so "a" does not pick up the hooks of
    // "a1".
    const auto enabledByHooks = [](const std::string& name) {
        int balance = 0;
        for (const std::string& e : g_events) {
            if (e == name + ".OnEnable") ++balance;
            if (e == name + ".OnDisable") --balance;
        }
        return balance == 0;
    };
    // The field to is read for MoveUnder only; MoveToRoot passes a null parent instead. Switch
    // flips the object's own flag, whatever it was.
    struct Step {
        SceneObject* object;
        enum { Switch, MoveUnder, MoveToRoot } what;
        SceneObject* to = nullptr;
    };
    // Each step starts from the tree the one before it left, so the order matters and a step put
    // in between changes what the later ones test.
    const std::vector<Step> steps = {
        {a, Step::Switch},           // a's subtree goes dark
        {a1, Step::MoveUnder, b},    // out of the dark into the light
        {a1, Step::MoveUnder, a},    // and back
        {root, Step::Switch},        // everything dark, a darker still
        {a, Step::Switch},           // a lit under a dark root: still dark
        {b1, Step::MoveToRoot},      // a root of its own: lit
        {root, Step::Switch},        // lit again
        {loose, Step::Switch},       // a dark root
        {a, Step::MoveUnder, loose}, // a lit subtree under it goes dark
        {a2, Step::Switch},          // switched while its parent is dark
        {loose, Step::Switch},       // a lit, a2 still off
        {a, Step::MoveToRoot},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.what == Step::Switch)
            step.object->SetActive(!step.object->activeSelf());
        else
            step.object->SetParent(step.what == Step::MoveUnder ? step.to : nullptr);
        // All the objects are checked after each step, not just the moved one, so a change that
        // fails to reach a descendant, or reaches an unrelated object, is caught at the step that
        // caused it.
        for (std::size_t j = 0; j < objects.size(); ++j) {
            EXPECT_EQ(objects[j]->activeInHierarchy(), walked(*objects[j]))
                << objects[j]->name() << " after step " << i;
            EXPECT_EQ(enabledByHooks(objects[j]->name()), walked(*objects[j]))
                << objects[j]->name() << "'s hooks after step " << i;
        }
    }
}

TEST_F(Lifecycle, AnObjectBuiltInactiveIsCreatedTheFirstTimeItBecomesActive) {
    Probe* hidden = nullptr;
    {
        BuildScope scope;
        hidden = &MakeProbe("hidden");
        // Switched off before the scope closes, so the object has not had its Awake yet. It is
        // owed until the first activation, which then runs Awake and OnEnable at once, without a
        // frame.
        hidden->sceneObject().SetActive(false);
    }
    EXPECT_TRUE(g_events.empty());
    hidden->sceneObject().SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadNullAfter) {
    auto& p = MakeProbe("p");
    Ref<Probe> ref(p);
    Ref<SceneObject> objectRef(p.sceneObject());
    // This frame gets Start out of the way, so the object is in normal play when it is destroyed.
    rt.RunFrame(1.f / 60);
    Destroy(p.sceneObject());
    EXPECT_TRUE(ref) << "still there until the frame ends";
    g_events.clear();
    rt.RunFrame(1.f / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    // The last two entries of the frame are OnDisable and then OnDestroy, which places the
    // destruction after the update hooks of that same frame.
    EXPECT_EQ(g_events.back(), "p.OnDestroy");
    EXPECT_EQ(g_events[g_events.size() - 2], "p.OnDisable");
}

TEST_F(Lifecycle, DelayedDestroyWaitsItsTime) {
    auto& p = MakeProbe("p");
    Ref<Probe> ref(p);
    Destroy(p.sceneObject(), 0.1f);
    // Five frames make about 0.083 s, short of the 0.1 s delay; the sixth reaches it.
    for (int i = 0; i < 5; ++i)
        rt.RunFrame(1.f / 60);
    EXPECT_TRUE(ref);
    rt.RunFrame(1.f / 60);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, SceneLoadKeepsSurvivorsAndCreatesTheNewScene) {
    SceneRegistry::Register("Next", [] { MakeProbe("fresh"); });
    auto& keeper = MakeProbe("keeper");
    keeper.sceneObject().DontDestroyOnLoad();
    // Held through a Ref because the object is gone after the load, when a plain reference could
    // no longer be tested.
    Ref<Probe> leaving(MakeProbe("leaving"));
    rt.LoadScene("Next");
    // Cleared after LoadScene, so "fresh.Awake" can only come from the frame: the call asks for
    // the scene, and the next frame changes to it.
    g_events.clear();
    rt.RunFrame(1.f / 60);
    EXPECT_FALSE(leaving);
    EXPECT_TRUE(Ref<Probe>(keeper));
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "fresh.Awake"), g_events.end());
    EXPECT_EQ(rt.ActiveSceneName(), "Next");
    // The registry is static and outlasts the fixture, so the scene names registered here must be
    // taken out again for the tests that follow.
    SceneRegistry::Clear();
}

TEST_F(Lifecycle, UnknownSceneIsAnErrorAndTheCurrentSceneStays) {
    SceneRegistry::Register("Here", [] { MakeProbe("here"); });
    // Loads without waiting for a frame, so there is a current scene to keep when the next request
    // fails.
    rt.LoadSceneNow("Here");
    rt.LoadScene("Nowhere");
    rt.RunFrame(1.f / 60);
    EXPECT_EQ(rt.ActiveSceneName(), "Here");
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_NE(log.ErrorLines()[0].find("Nowhere"), std::string::npos);
    SceneRegistry::Clear();
}

TEST_F(Lifecycle, TemplateInstantiatesAsLastChildAndCreatesAfterPlacement) {
    auto& parent = SceneObject::Create("parent");
    SceneObject::Create("first", &parent);
    Template<Probe> tmpl([]() -> Probe& {
        auto& p = MakeProbe("made");
        p.transform().SetLocalPosition({1.f, 2.f, 0.f});
        return p;
    });
    Probe& made = tmpl.Instantiate(parent);
    EXPECT_EQ(made.sceneObject().parent(), &parent);
    // "first" holds index 0, so index 1 means the new object was added behind it.
    EXPECT_EQ(made.sceneObject().GetSiblingIndex(), 1);
    EXPECT_EQ(made.transform().localPosition(), (Vector3{1.f, 2.f, 0.f}));
    // Both hooks have run by the time Instantiate returns; no frame is needed.
    EXPECT_EQ(g_events, (std::vector<std::string>{"made.Awake", "made.OnEnable"}));
}

TEST(Transform, ReparentingKeepsTheWorldPlacement) {
    Runtime rt;
    auto& parent = SceneObject::Create("parent");
    parent.transform().SetLocalPosition({3.f, 0.f, 0.f});
    parent.transform().SetLocalScale({2.f, 2.f, 2.f});
    parent.transform().SetLocalRotation(Quaternion::AngleAxis(90.f, {0.f, 0.f, 1.f}));
    auto& child = SceneObject::Create("child");
    // Seen from the parent, the world point (1, 1) is (-2, 1) away; turning that back by 90
    // degrees gives (1, 2), and halving it for the scale gives a local position of (0.5, 1).
    // SetParent must arrive at that, with a local scale of 0.5 and a turn of -90 degrees, for the
    // world values below to stay as they were.
    child.transform().SetPosition({1.f, 1.f, 0.f});
    child.SetParent(&parent);
    Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 1.f, 1e-5f);
    EXPECT_NEAR(world.y, 1.f, 1e-5f);
    EXPECT_NEAR(child.transform().lossyScale().x, 1.f, 1e-5f);
    EXPECT_NEAR(Angle(child.transform().rotation(), Quaternion::Identity()), 0.f, 1e-3f);
}
