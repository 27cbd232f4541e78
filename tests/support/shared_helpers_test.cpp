// Single instances, late calls and the sequence helpers.
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_registry.h"
#include "support/colors.h"
#include "support/extensions.h"
#include "support/late_call.h"
#include "support/singleton.h"

using namespace engine;

namespace {

// Counts how often OnInit() runs. The counter is static and outlives each test, so the Helpers
// fixture sets it back to 0.
class Shared : public Singleton<Shared> {
public:
    static inline int inits = 0;

protected:
    void OnInit() override { ++inits; }
};

struct Helpers : ::testing::Test {
    Runtime rt;
    void Frame() { rt.RunFrame(1.f / 60); }
    Helpers() { Shared::inits = 0; }
};

} // namespace

TEST_F(Helpers, ASecondCopyInALaterSceneRemovesItsWholeObjectAndInitRunsOnce) {
    // Both scenes are built by the same function, so the second one brings a complete second
    // SharedUI with a child, not just a second component.
    auto build = [] {
        auto& root = SceneObject::Create("SharedUI");
        root.AddComponent<Shared>();
        SceneObject::Create("Panel", &root);
    };
    SceneRegistry::Register("One", build);
    SceneRegistry::Register("Two", build);
    rt.LoadSceneNow("One");
    // Remembered before the second scene loads, to prove that the older instance is the one that
    // stays.
    Shared* first = Shared::Instance();
    rt.LoadScene("Two");
    Frame(); // the second scene loads; its copy asks to go
    Frame(); // and is gone at the end of this frame
    EXPECT_EQ(Shared::Instance(), first);
    EXPECT_EQ(Shared::inits, 1);
    int copies = 0;
    // Counting the root objects by name shows that the whole object of the copy went, not only its
    // Shared component.
    for (const auto& root : rt.roots())
        if (root->name() == "SharedUI") ++copies;
    EXPECT_EQ(copies, 1);
    // Scenes are registered through static calls and not through rt, so the test removes its own.
    SceneRegistry::Clear();
}

// Once the first instance is destroyed, Instance() gives null and the next one takes its place.
// OnInit() runs for that one too, which makes two.
TEST_F(Helpers, ADestroyedInstanceCountsAsAbsent) {
    auto& a = SceneObject::Create("a").AddComponent<Shared>();
    DestroyImmediate(a.sceneObject());
    EXPECT_EQ(Shared::Instance(), nullptr);
    auto& b = SceneObject::Create("b").AddComponent<Shared>();
    EXPECT_EQ(Shared::Instance(), &b);
    EXPECT_EQ(Shared::inits, 2);
}

TEST_F(Helpers, LateCallWithATrueConditionFinishesInsideCallAndLeavesNothingBehind) {
    int finished = 0;
    LateCall::Create().Call([] { return true; }, [&] { ++finished; });
    // No frame has run yet: Call() tests the condition itself and finishes at once when it holds.
    // Only the removal of the object waits for the frame below.
    EXPECT_EQ(finished, 1);
    Frame();
    EXPECT_TRUE(rt.FindObjectsOfType<LateCall>(true).empty());
    EXPECT_TRUE(rt.roots().empty()) << "its own \"LateCall\" object is gone too";
}

TEST_F(Helpers, LateCallTestsOncePerFrameUntilTheConditionHolds) {
    auto& host = SceneObject::Create("host");
    bool open = false;
    int tests = 0, finished = 0;
    // Given a host, the component is attached to it, where Create() without one makes an object of
    // its own.
    LateCall::Create(Ref<SceneObject>(host))
        .Call(
            [&] {
                ++tests;
                return open;
            },
            [&] { ++finished; });
    Frame();
    Frame();
    // One test inside Call() and one in each of the two frames make three.
    EXPECT_EQ(tests, 3);
    open = true;
    Frame();
    EXPECT_EQ(finished, 1);
    // The end was reached in the frame before; this one lets the removal of the component take
    // effect.
    Frame();
    EXPECT_EQ(host.GetComponent<LateCall>(), nullptr);
    EXPECT_TRUE(Ref<SceneObject>(host)) << "only the component goes from a host";
}

TEST_F(Helpers, CancelRunsNothingAndRemovesTheComponent) {
    int finished = 0;
    LateCall& call = LateCall::Create();
    call.Call([] { return false; }, [&] { ++finished; });
    // The wait has already begun when it is cancelled, and the finishing callback must not run as
    // a consequence.
    call.Cancel();
    Frame();
    Frame();
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(rt.roots().empty());
}

TEST_F(Helpers, AnAbsentConditionDoesNothingAndStays) {
    LateCall& call = LateCall::Create();
    // A null condition counts neither as true nor as false: the callback is not called, and the
    // component is still there after a frame, unlike a finished or cancelled call.
    call.Call(nullptr, [] { FAIL(); });
    Frame();
    EXPECT_EQ(rt.FindObjectsOfType<LateCall>().size(), 1u);
}

TEST_F(Helpers, DeactivatingTheHostEndsTheWaitForGood) {
    auto& host = SceneObject::Create("host");
    int finished = 0;
    LateCall::Create(Ref<SceneObject>(host)).Call([] { return false; }, [&] { ++finished; });
    // Switching the host off and on again does not resume the wait. The component is not removed
    // either, as it would be after Cancel().
    host.SetActive(false);
    host.SetActive(true);
    Frame();
    EXPECT_EQ(finished, 0);
    EXPECT_NE(host.GetComponent<LateCall>(), nullptr) << "it stays attached and idle";
}

TEST(Extensions, ForEachPassesIndexesInOrderAndGetRandomRejectsEmpty) {
    Runtime rt;
    std::vector<std::pair<int, char>> seen;
    Extensions::ForEach(std::vector<char>{'a', 'b', 'c'},
                        [&](int i, char c) { seen.emplace_back(i, c); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, char>>{{0, 'a'}, {1, 'b'}, {2, 'c'}}));
    EXPECT_THROW(Extensions::GetRandom(std::vector<int>{}), ArgumentOutOfRangeError);
    std::vector<int> one{42};
    // With a single element the random choice has just one possible result, so the test is
    // repeatable.
    EXPECT_EQ(Extensions::GetRandom(one), 42);
}

TEST(Colors, IndexerOutsideTheListIsOutOfRange) {
    Colors c = Colors::FromJsonText(R"({"_colors":[{"r":1,"g":0,"b":0,"a":1}]})", "Colors.json");
    EXPECT_EQ(c[0], (engine::Color{1, 0, 0, 1}));
    // The list holds one colour, so 1 is the first index past its end.
    EXPECT_THROW(c[1], ArgumentOutOfRangeError);
    EXPECT_THROW(Colors::FromJsonText("{", "Colors.json"), std::runtime_error);
}
