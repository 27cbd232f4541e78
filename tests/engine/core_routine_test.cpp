// Frame routines: when they run, wait and end.
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

// The tests read progress from two counters: steps for the routine under test, childRuns for the
// routines it waits on.
class Host : public Component {
public:
    int steps = 0;
    int childRuns = 0;

    // Counts before it waits, so starting it already gives 1 and each frame adds one more. It has
    // no end of its own; something else must stop it.
    Routine CountFrames() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    Routine WaitTenth() {
        ++steps;
        co_await WaitForSeconds(0.1f);
        ++steps;
    }
    Routine Immediate() {
        ++childRuns;
        co_return;
    }
    Routine ManyImmediateChildren(int count) {
        for (int i = 0; i < count; ++i)
            co_await Immediate();
        ++steps;
    }
    Routine Child() {
        co_await NextFrame();
        ++childRuns;
    }
    Routine Parent() {
        co_await Child();
        ++steps;
    }
    Routine Throws() {
        // The wait moves the throw out of StartRoutine and into the frame, where the runtime has
        // to catch it.
        co_await NextFrame();
        throw InvalidOperationError();
    }
    void Later() { ++steps; }
};

struct Routines : ::testing::Test {
    Runtime rt;
    LogCapture log;
    // Must stay below rt: members are built in the order they are declared, and the host object
    // needs a runtime to be created in.
    Host& host = SceneObject::Create("host").AddComponent<Host>();
    void Frame() { rt.RunFrame(1.f / 60); }
};

} // namespace

TEST_F(Routines, FirstStepRunsInsideStartRoutine) {
    host.StartRoutine(host.CountFrames());
    EXPECT_EQ(host.steps, 1);
    Frame();
    EXPECT_EQ(host.steps, 2);
}

TEST_F(Routines, StopOnDeactivationIsForGood) {
    host.StartRoutine(host.CountFrames());
    host.sceneObject().SetActive(false);
    Frame();
    host.sceneObject().SetActive(true);
    Frame();
    // The one step is the one taken inside StartRoutine. Switching the object on again does not
    // resume the routine.
    EXPECT_EQ(host.steps, 1);
    EXPECT_EQ(rt.RunningRoutineCount(), 0u);
}

TEST_F(Routines, StopOnDestruction) {
    host.StartRoutine(host.CountFrames());
    engine::Ref<Host> ref(host);
    Destroy(host.sceneObject());
    Frame(); // the routine still steps in this frame; the object goes at its end
    EXPECT_FALSE(ref);
    EXPECT_EQ(rt.RunningRoutineCount(), 0u);
    Frame();
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    host.sceneObject().SetActive(false);
    EXPECT_FALSE(host.StartRoutine(host.CountFrames()));
    // Calling CountFrames only makes the routine; its body does not begin until StartRoutine
    // accepts it, so a refusal leaves steps at 0.
    EXPECT_EQ(host.steps, 0);
    EXPECT_EQ(log.ErrorLines().size(), 1u);
}

TEST_F(Routines, WaitForSecondsTakesWholeFramesOfTime) {
    host.StartRoutine(host.WaitTenth());
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(host.steps, 1);
    Frame(); // six frames of 1/60 s
    EXPECT_EQ(host.steps, 2);
}

TEST_F(Routines, ChildRoutineResumesItsParentWhenItEnds) {
    host.StartRoutine(host.Parent());
    EXPECT_EQ(host.childRuns, 0);
    Frame();
    // Both counters change in the same frame: the parent goes on as soon as the child ends,
    // without waiting for another frame.
    EXPECT_EQ(host.childRuns, 1);
    EXPECT_EQ(host.steps, 1);
}

TEST_F(Routines, AChainOfChildrenThatNeverWaitStaysFlat) {
    // All the children finish inside this one call. If each one resumed its parent through a
    // nested call, a count this high could exhaust the stack.
    host.StartRoutine(host.ManyImmediateChildren(200000));
    EXPECT_EQ(host.childRuns, 200000);
    EXPECT_EQ(host.steps, 1);
}

TEST_F(Routines, StopAllRoutinesEndsThemAndStopRoutineEndsOne) {
    RoutineHandle a = host.StartRoutine(host.CountFrames());
    host.StartRoutine(host.CountFrames());
    host.StopRoutine(a);
    Frame();
    // Two starts give 2, and in the frame only the routine that was not stopped adds one, which
    // makes 3.
    EXPECT_EQ(host.steps, 3);
    host.StopAllRoutines();
    Frame();
    EXPECT_EQ(host.steps, 3);
}

TEST_F(Routines, AnExceptionEndsTheRoutineAndIsLogged) {
    host.StartRoutine(host.Throws());
    Frame();
    EXPECT_EQ(rt.RunningRoutineCount(), 0u);
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_EQ(log.ErrorLines()[0], "Routine: InvalidOperationError");
}

TEST_F(Routines, WaitUntilIsTestedOncePerFrameFromTheNextFrame) {
    int tests = 0;
    bool open = false;
    struct Waiter : Component {
        // A local class cannot use the local variables of the test around it, so they are passed
        // in as pointers.
        Routine Run(int* tests, bool* open, int* done) {
            co_await WaitUntil([tests, open] {
                ++*tests;
                return *open;
            });
            ++*done;
        }
    };
    int done = 0;
    auto& w = host.sceneObject().AddComponent<Waiter>();
    w.StartRoutine(w.Run(&tests, &open, &done));
    // Starting the routine does not test the condition. Two frames then test it twice, and the
    // third finds it true and finishes the routine in that same frame.
    EXPECT_EQ(tests, 0);
    Frame();
    Frame();
    EXPECT_EQ(tests, 2);
    open = true;
    Frame();
    EXPECT_EQ(done, 1);
}

TEST_F(Routines, InvokeRunsTheOperationWhenItIsDue) {
    host.Invoke(&Host::Later, 0.5f);
    // 29 frames make about 0.483 s, just short of the 0.5 s; the thirtieth makes the call due.
    for (int i = 0; i < 29; ++i)
        Frame();
    EXPECT_EQ(host.steps, 0);
    Frame();
    EXPECT_EQ(host.steps, 1);
}
