// Pieces: sides and rest poses, the animated flip, show and hide, the
// completion pulse and the hint wobble.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "board/piece.h"
#include "board_fixture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/render/sprite_renderer.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

struct PieceTest : boardtest::RuntimeTest {
    Piece& piece = boardtest::PlainPieceTemplate().Instantiate();
    engine::Ref<Piece> ref{piece};

    PieceTest() { Frame(); } // a first frame, so the clock has a delta

    bool Busy() const { return rt.RunningRoutineCount() > 0; }
    Vector3 Scale() const { return piece.transform().localScale(); }
    // Plays frames until the piece's routines are done; how many it took.
    int FramesUntilIdle(int limit = 600) {
        int frames = 0;
        while (Busy() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    std::vector<int> SortingOrders() const {
        std::vector<int> out;
        for (auto* r : piece.sceneObject().GetComponentsInChildren<engine::SpriteRenderer>())
            out.push_back(r->sortingOrder());
        return out;
    }
};

void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float degrees = 0.05f) {
    EXPECT_LT(engine::Angle(a, b), degrees)
        << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y
        << ", " << b.z << ", " << b.w << ")";
}

void ExpectUniformScale(Vector3 s, float value, float tolerance = 1e-5f) {
    EXPECT_NEAR(s.x, value, tolerance);
    EXPECT_NEAR(s.y, value, tolerance);
    EXPECT_NEAR(s.z, value, tolerance);
}

} // namespace

TEST_F(PieceTest, StartsUnflippedOnNoTileAllowingInteraction) {
    EXPECT_TRUE(piece.Interaction());
    EXPECT_FALSE(piece.Flip());
    EXPECT_EQ(piece.Holder(), nullptr);
}

TEST_F(PieceTest, FlipWithoutAnimationTakesTheRestPoseAtOnce) {
    piece.SetFlip(true, false);
    EXPECT_TRUE(piece.Flip());
    ExpectSameRotation(piece.transform().rotation(), Piece::FlippedPose());
    // The back face is towards the viewer: the piece's forward axis is negated.
    Vector3 forward = piece.transform().rotation() * Vector3::Forward();
    EXPECT_NEAR(forward.z, -1.f, 1e-6f);
    EXPECT_FALSE(Busy());

    piece.SetFlip(true, false); // the same side: nothing
    EXPECT_FALSE(Busy());
    piece.SetFlip(false, false);
    ExpectSameRotation(piece.transform().rotation(), Piece::UnflippedPose());
}

TEST_F(PieceTest, AnimatedFlipNeedsAnAxisButRecordsTheSideFirst) {
    EXPECT_THROW(piece.SetFlip(true, true), engine::InvalidArgumentError);
    EXPECT_TRUE(piece.Flip());
    ExpectSameRotation(piece.transform().rotation(), Piece::UnflippedPose());
    EXPECT_FALSE(Busy());
}

TEST_F(PieceTest, AnimatedFlipTakesAQuarterSecondAndOneFrame) {
    engine::LogCapture log;
    const engine::Vector2 axis{0.5f, -0.8660254f};
    piece.SetFlip(true, true, axis);
    EXPECT_TRUE(piece.Flip()); // recorded at once
    EXPECT_TRUE(Busy());
    // ⌈0.25 s / (1/60 s)⌉ = 15 turning steps (the first inside the call),
    // then the frame that logs the last value, then one more frame.
    EXPECT_EQ(FramesUntilIdle(), 16);
    ExpectUniformScale(Scale(), 1.f, 0.f);
    ExpectSameRotation(piece.transform().rotation(),
                       Quaternion::AngleAxis(180.f, {axis.x, axis.y, 0.f}));
    // A half turn about an in-plane axis shows the back face.
    EXPECT_NEAR((piece.transform().rotation() * Vector3::Forward()).z, -1.f, 1e-5f);

    ASSERT_EQ(log.DebugLines().size(), 15u);
    EXPECT_EQ(log.DebugLines().front(), "0.06666667");
    EXPECT_EQ(log.DebugLines().back(), "1");
}

TEST_F(PieceTest, AnimatedFlipSwellsToOnePointTwoAtHalfTurn) {
    Frame(0.125f); // half of the turn in the first step
    piece.SetFlip(true, true, engine::Vector2{1.f, 0.f});
    ExpectUniformScale(Scale(), 1.2f);
    ExpectSameRotation(piece.transform().rotation(), Quaternion::AngleAxis(90.f, Vector3::Right()));
    Frame(0.125f);
    ExpectUniformScale(Scale(), 1.f);
}

TEST_F(PieceTest, FlipBackStartsFromTheRestPoseOfTheSideItLeaves) {
    piece.SetFlip(true, true, engine::Vector2{0.f, 1.f});
    Frames(3);
    // Turned in mid-flip, the piece flips back from the flipped rest pose.
    piece.SetFlip(false, true, engine::Vector2{1.f, 0.f});
    FramesUntilIdle();
    ExpectSameRotation(piece.transform().rotation(),
                       Quaternion::AngleAxis(180.f, Vector3::Right()) * Piece::FlippedPose());
    EXPECT_NEAR((piece.transform().rotation() * Vector3::Forward()).z, 1.f, 1e-5f);
}

TEST_F(PieceTest, ShowGrowsFromATenthInAboutPointOneSevenThreeSeconds) {
    piece.Show();
    ExpectUniformScale(Scale(), 0.1f + 0.15f / std::sqrt(3.f));
    int steps = 1;
    while (Scale().x < 1.f && steps < 600) {
        Frame();
        ++steps;
    }
    // 0.9 per component is 0.9·√3 ≈ 1.559 of straight-line distance at 9 per second.
    const float seconds = steps / 60.f;
    EXPECT_GE(seconds, 0.9f * std::sqrt(3.f) / 9.f);
    EXPECT_LT(seconds, 0.9f * std::sqrt(3.f) / 9.f + 1.f / 60.f);
    ExpectUniformScale(Scale(), 1.f, 0.f);
    Frame(); // the routine ends on its next step
    EXPECT_FALSE(Busy());
}

TEST_F(PieceTest, HideDestroysThePieceOnlyOnceItReachesZero) {
    piece.Hide();
    int frames = 0;
    while (Scale().x > 0.f && frames++ < 600) {
        Frame();
        ASSERT_TRUE(ref) << "destroyed before the shrink ended";
    }
    ExpectUniformScale(Scale(), 0.f, 0.f);
    // The step after the one that reached 0 destroys it, at the end of its frame.
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(PieceTest, ShowOrFlipAfterHideCancelsTheHide) {
    piece.Hide();
    Frames(3);
    piece.Show();
    Frames(60);
    ASSERT_TRUE(ref);
    ExpectUniformScale(Scale(), 1.f, 0.f);

    piece.Hide();
    Frames(3);
    piece.SetFlip(true, true, engine::Vector2{1.f, 0.f});
    Frames(60);
    ASSERT_TRUE(ref);
    ExpectUniformScale(Scale(), 1.f, 0.f);
}

TEST_F(PieceTest, MarkAsCompletePulsesToOnePointOhSixAndBack) {
    piece.MarkAsComplete();
    float peak = 0.f;
    int frames = 0;
    while (Busy() && frames++ < 600) {
        peak = std::max(peak, Scale().x);
        Frame();
    }
    EXPECT_FLOAT_EQ(peak, 1.06f);
    ExpectUniformScale(Scale(), 1.f, 0.f);
}

TEST_F(PieceTest, HighlightingWobblesOnceAndRestoresEverythingWhenItEnds) {
    piece.SetFlip(true, false);
    const std::vector<int> before = SortingOrders();
    piece.SetHighlighting(true);
    piece.SetHighlighting(true); // a repeated value starts nothing new
    EXPECT_EQ(rt.RunningRoutineCount(), 1u);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(SortingOrders()[i], before[i] + 1);

    // The wobble keeps the flipped side towards the viewer and only tilts it
    // in the screen plane.
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        const Quaternion r = piece.transform().rotation();
        ASSERT_LT((r * Vector3::Forward()).z, -0.999f) << "frame " << frame;
        const float tilt = engine::Angle(r, Piece::FlippedPose());
        ASSERT_LE(tilt, 10.01f) << "frame " << frame;
        if (frame == 10) {
            EXPECT_GT(tilt, 1.f);
        }
    }

    piece.SetHighlighting(false);
    EXPECT_FALSE(Busy());
    EXPECT_EQ(SortingOrders(), before);
    ExpectUniformScale(Scale(), 1.f, 0.f);
    ExpectSameRotation(piece.transform().rotation(), Piece::FlippedPose());
}

TEST_F(PieceTest, WobbleTiltsAtFiftyDegreesASecondAndReachesTenBeforeTheScale) {
    engine::LogCapture log;
    piece.SetHighlighting(true);
    // From scale 1 to 1.1 at speed 0.5: |10 − 0| / (0.1 / 0.5) = 50° per second.
    ASSERT_EQ(log.DebugLines().size(), 1u);
    const std::string first = log.DebugLines().front();
    EXPECT_TRUE(first == "Euler Angles:(0.0, 0.0, 0.8)" ||
                first == "Euler Angles:(0.0, 0.0, 359.2)")
        << first;
    const float sign = first == "Euler Angles:(0.0, 0.0, 0.8)" ? 1.f : -1.f;
    Frames(11); // twelve steps: 0.2 s
    float z = piece.transform().localEulerAngles().z;
    if (z > 180.f) z -= 360.f;
    EXPECT_NEAR(z, 10.f * sign, 1e-3f);
    EXPECT_LT(Scale().x, 1.1f);
    EXPECT_NEAR(Scale().x, 1.f + 0.5f * 12.f / 60.f / std::sqrt(3.f), 1e-4f);
}

TEST_F(PieceTest, AFlipDuringTheWobbleStopsItButTheHintStaysUntilCleared) {
    piece.SetHighlighting(true);
    Frames(5);
    piece.SetFlip(true, true, engine::Vector2{1.f, 0.f});
    FramesUntilIdle();
    EXPECT_TRUE(piece.Highlighting());
    EXPECT_FALSE(Busy());
    piece.SetHighlighting(false);
    ExpectSameRotation(piece.transform().rotation(), Piece::FlippedPose());
}

TEST_F(PieceTest, DumpShowsCoordinateSideHintAndWhereOnTheScreen) {
    piece.SetCoordinate({2, 7});
    piece.SetFlip(true, false);
    nlohmann::json entry;
    piece.Dump(entry);
    // At rest on its back: full size, facing the viewer, opaque.
    EXPECT_NEAR(entry["piece"]["lean"].get<float>(), 0.f, 0.1f);
    entry["piece"].erase("lean");
    EXPECT_EQ(entry["piece"], (nlohmann::json{{"x", 2},
                                              {"y", 7},
                                              {"flip", true},
                                              {"highlighting", false},
                                              {"screen", nullptr}, // no camera yet
                                              {"scale", 1.f},
                                              {"alpha", 1.f}}));

    // On a 1080x1920 screen a camera of size 5 shows 5 units above and below
    // its centre: one unit is 192 pixels, and y counts down from the top.
    engine::Screen::SetSize(1080, 1920);
    boardtest::MakeCamera(5.f);
    piece.transform().SetPosition({1.f, 2.f, 0.f});
    piece.Dump(entry);
    EXPECT_EQ(entry["piece"]["screen"], (nlohmann::json{540.f + 192.f, 960.f - 384.f}));
}
