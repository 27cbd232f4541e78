// scenes/board_test_scene.h: "BoardTest", a scene with nothing but a play
// board of five cycles, its pieces and touch input: a stage for trying the
// flip rule by hand or from the runner. Its position is two touches away
// from solved: (0, 0) and (2, 3).
#pragma once

namespace scenes {

inline constexpr const char* kBoardTestScene = "BoardTest";
inline constexpr int kBoardTestCycles = 5;
inline constexpr float kBoardTestCenterHeight = 0.4f;

void RegisterBoardScenes();

} // namespace scenes
