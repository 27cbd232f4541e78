// scenes/main_scene.h: "Main", the play scene: the camera, the board of five
// cycles with touch input, the player, the play scene's user interface (the
// play screen, the tutorial overlay, the level complete, game over and level
// select panels) and the level manager.
//
// The user interface is built before the level manager: the level manager
// loads its first level at its creation, and the UI root, already listening,
// brings the play panel up for it. The play panel takes the board on its
// first frame and only then runs the first-run tutorial and its hint.
#pragma once

namespace scenes {

inline constexpr const char* kMainScene = "Main";
inline constexpr int kMainCycles = 5;
inline constexpr float kMainCenterHeight = 0.4f;
// Held sideways, the play scene keeps to a band of the landscape reference's
// width centred on the screen: the board on its left, the controls in a
// column this wide (in canvas units) on its right. A screen wider than the
// band (a 19.5:9 phone) leaves equal margins at both ends, where its camera
// cut-out and rounded corners are, rather than a gap between the two.
inline constexpr float kMainSidewaysBandWidth = 1920.f;
inline constexpr float kMainSidePanelWidth = 930.f;

void BuildMainScene();

} // namespace scenes
