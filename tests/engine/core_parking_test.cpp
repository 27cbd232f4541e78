// Parking: an object kept for another use leaves play as a destroyed one
// would (no handle, no scene query, no routine, no delayed call reaches it)
// and comes back as a new one would (enabled, last in the creation order).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/pool.h"
#include "tests/engine/lifecycle_probe.h"

using namespace engine;

namespace {

using lifecycle_probe::g_events;

// A probe with a routine and a call to run later.
class Probe : public lifecycle_probe::Probe {
public:
    void Ping() { g_events.push_back(tag + ".Ping"); }
    // Never ends by itself, and records a Tick on each step. If parking failed to stop it, the
    // Tick entries would show up in the frames that follow.
    Routine Ticking() {
        while (true) {
            g_events.push_back(tag + ".Tick");
            co_await NextFrame{};
        }
    }
};

// Makes the Probe of this file, not the shared one, so that the tests can use Ping and Ticking.
Probe& MakeProbe(const std::string& tag, SceneObject* parent = nullptr) {
    return lifecycle_probe::MakeProbe<Probe>(tag, parent);
}

// The hooks of a frame, without the late updates.
std::vector<std::string> Updates() {
    // Keeps the order of the remaining entries, which the tests compare exactly.
    std::vector<std::string> out;
    for (const std::string& e : g_events)
        if (e.find(".LateUpdate") == std::string::npos) out.push_back(e);
    return out;
}

class Parking : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    void Frame() { rt.RunFrame(1.f / 60); }
    Runtime rt;
    LogCapture log;
};

} // namespace

TEST_F(Parking, AParkedObjectIsGoneForHandlesQueriesRoutinesAndCalls) {
    Probe& holder = MakeProbe("holder");
    Probe& piece = MakeProbe("piece", &holder.sceneObject());
    Probe& face = MakeProbe("face", &piece.sceneObject());
    // Both objects are moved away from the origin so that local and world positions differ: piece
    // is at (1, 2) locally but at (11, 2) in the world. Parking must keep the local value although
    // the parent is taken away.
    piece.sceneObject().transform().SetLocalPosition({1.f, 2.f, 0.f});
    holder.sceneObject().transform().SetLocalPosition({10.f, 0.f, 0.f});
    Frame();
    piece.StartRoutine(piece.Ticking());
    // Due after about three frames. Six are run once piece is parked, so a call that survived the
    // parking would have time to show.
    piece.Invoke(&Probe::Ping, 0.05f);
    // Taken before the parking, and for the child as well, since existing handles to the whole
    // subtree must read null afterwards.
    const Ref<Probe> pieceRef(piece), faceRef(face);
    const Ref<SceneObject> objectRef(piece.sceneObject());
    g_events.clear();

    Pool<Probe> pool;
    pool.Park(piece);
    EXPECT_EQ(g_events, (std::vector<std::string>{"piece.OnDisable", "face.OnDisable"}));
    EXPECT_FALSE(pieceRef);
    EXPECT_FALSE(faceRef);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(piece.IsDestroyed()) << "its memory and state stay";
    EXPECT_EQ(piece.sceneObject().parent(), nullptr) << "set aside as a root";
    EXPECT_FALSE(piece.sceneObject().activeSelf());
    EXPECT_EQ(piece.transform().localPosition(), (Vector3{1.f, 2.f, 0.f})) << "left as it was";
    EXPECT_EQ(rt.FindObjectsOfType<Probe>(true), std::vector<Probe*>{&holder});
    EXPECT_EQ(rt.RunningRoutineCount(), 0u);
    g_events.clear();
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(Updates(), std::vector<std::string>(6, "holder.Update"))
        << "no tick, no ping, no update";
    EXPECT_EQ(pool.ParkedCount(), 1u);
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(Parking, ATakenObjectComesBackEnabledAndLastInTheCreationOrder) {
    Probe& piece = MakeProbe("piece");
    MakeProbe("face", &piece.sceneObject());
    MakeProbe("later");
    // Gets the Start hooks done before the parking, so a second Start after Take would show in the
    // last comparison.
    Frame();
    Pool<Probe> pool;
    pool.Park(piece);
    g_events.clear();

    ASSERT_EQ(pool.Take(), &piece);
    EXPECT_EQ(pool.Take(), nullptr) << "taken once";
    EXPECT_TRUE(piece.sceneObject().activeSelf());
    EXPECT_EQ(g_events, (std::vector<std::string>{"piece.OnEnable", "face.OnEnable"}));
    const Ref<Probe> again(piece);
    EXPECT_TRUE(again) << "new handles reach it";
    g_events.clear();
    Frame();
    // The creation order was piece, face, later. Coming back moves piece and its child behind
    // later, with their own order kept.
    EXPECT_EQ(Updates(), (std::vector<std::string>{"later.Update", "piece.Update", "face.Update"}))
        << "updated after what was made before it came back, and started only once";
}

TEST_F(Parking, AnObjectParkedBeforeItsFirstFrameStartsWhenItComesBack) {
    Probe& piece = MakeProbe("piece");
    Pool<Probe> pool;
    pool.Park(piece);
    // A frame passes while piece is parked, which must neither run its Start nor use it up.
    Frame();
    ASSERT_EQ(pool.Take(), &piece);
    g_events.clear();
    Frame();
    EXPECT_EQ(Updates(), (std::vector<std::string>{"piece.Start", "piece.Update"}));
}

TEST_F(Parking, AParkedObjectDestroyedMeanwhileIsNotTakenAndClearDestroysTheRest) {
    Probe& first = MakeProbe("first");
    Probe& second = MakeProbe("second");
    Probe& third = MakeProbe("third");
    Pool<Probe> pool;
    pool.Park(first);
    pool.Park(second);
    pool.Park(third);
    // third was parked last and would be the next one taken, so destroying it makes Take pass over
    // it to second.
    DestroyImmediate(third.sceneObject());
    EXPECT_EQ(pool.Take(), &second) << "the newest that still exists";
    g_events.clear();
    pool.Clear();
    Frame();
    // No frame has run before this one, so second still has its Start to come. first was already
    // disabled by the parking, so Clear leads to OnDestroy alone, at the end of the frame.
    EXPECT_EQ(Updates(),
              (std::vector<std::string>{"second.Start", "second.Update", "first.OnDestroy"}));
    EXPECT_EQ(pool.Take(), nullptr);
    // Only the object of second is left: third was destroyed directly and first by Clear.
    EXPECT_EQ(rt.roots().size(), 1u);
}
