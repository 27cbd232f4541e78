// scenes/main/screens.h: the builders of the play scene's screens, one file
// each: the play screen (header, "more" area and tool bar), the tutorial
// overlay, the level complete and game over panels, the level select, and the
// way back to the editor during a play test. Each is built hidden on the
// scene's canvas `ui`; the user interface manager shows them.
#pragma once

#include <string_view>

#include <optional>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "scenes/ui_kit.h"

class LevelsPanel;
class TutorialPanel;
namespace Game {
class CodePanel;
class EndlessPanel;
class GameOverPanel;
class GamePlayPanel;
class HowToPlayPanel;
class LevelCompletePanel;
class SettingsPanel;
} // namespace Game

namespace scenes::main_scene {

// The captions of the play screen's "more" area: small enough that "More
// levels" keeps to one line on its narrow entry.
inline constexpr float kMoreAreaFont = 38.f;

// The play screen; its header reaches down to `levelPanelBottom`.
Game::GamePlayPanel& BuildPlayPanel(engine::SceneObject& ui, engine::SceneObject& levelPanelBottom);
TutorialPanel& BuildTutorial(engine::SceneObject& ui);
// The height of the guide's strip held sideways: a sentence on two lines.
inline constexpr float kGuideSidewaysHeight = 160.f;
// The first-run guide's line joins the play screen's side column (held
// sideways) between the title row and the tools, while it shows.
void AddGuideToSidewaysColumn(Game::GamePlayPanel& play, TutorialPanel& guide);
Game::LevelCompletePanel& BuildLevelComplete(engine::SceneObject& ui);
Game::GameOverPanel& BuildGameOver(engine::SceneObject& ui);
LevelsPanel& BuildLevelsPanel(engine::SceneObject& ui);
// The ways to levels beyond the book, behind a "More levels" entry beside
// "Rate us" in the play screen's "more" area: the daily puzzle, endless play
// (its choice of difficulty) and "Play a code".
struct PlayMorePanels {
    Game::CodePanel* code;
    Game::EndlessPanel* endless;
};
PlayMorePanels BuildPlayMore(engine::SceneObject& ui, Game::GamePlayPanel& play);
// What shows instead of a bare board when no level could be started, with
// the ways to play that need no book: the daily puzzle, and the panels of
// `more` for endless play and a code.
void BuildStartProblemNotice(engine::SceneObject& ui, const PlayMorePanels& more);
// The "How to play" card, and its "?" button in the play screen's header.
Game::HowToPlayPanel& BuildHowToPlay(engine::SceneObject& ui, Game::GamePlayPanel& play);

// A round button in the top row of the play screen's header, `fromRight`
// units from its right edge beside the "more" button: drawn under the "more"
// area, in the top row of the sideways column, and out of sight and reach
// while the open area lies over it. Null when the panel has no header.
engine::Button* HeaderIconButton(Game::GamePlayPanel& play, const char* name, std::string_view icon,
                                 float fromRight);

// The line at the top of the play screen that says the player's progress
// is not being kept, while a browser refuses to store it.
void BuildStorageNotice(engine::SceneObject& ui);

// The settings card, opened by the play screen's cog.
Game::SettingsPanel& BuildSettings(engine::SceneObject& ui, Game::GamePlayPanel& play);

// The play-test return (LevelEditor::PlayTestReturn) as a root object of the
// play scene. With a canvas it also gets a small "Back to editor" button in
// the canvas' top left corner, shown only during a play test; without one
// the Escape key alone leads back.
engine::SceneObject& BuildPlayTestReturn(engine::SceneObject* canvas = nullptr);

// The player's star total: a star and its count on a pill at `place`.
engine::SceneObject& StarTotal(engine::SceneObject& parent, const kit::Place& place);

// A screen-sized panel, hidden until the game shows it.
template <class PanelT>
PanelT& HiddenPanel(const char* name, engine::SceneObject& ui) {
    auto& object = kit::Stretched(name, ui);
    object.SetActive(false);
    return object.AddComponent<PanelT>();
}

// Held sideways, a panel of the side column (its controls placed from the
// right edge) keeps to the scene's band centred on the screen, beside the
// board, however wide the screen is.
void KeepToSidewaysBand(engine::SceneObject& panelObject);

// The backdrop of a result panel: the screen dimmed, and a card of
// `cardSize` `lift` units above the middle; held sideways, the card stands in
// the middle at `sidewaysSize` (the same size unless given). Returns the card.
engine::SceneObject& DimmedCard(engine::SceneObject& panelObject, engine::Vector2 cardSize,
                                float lift, std::optional<engine::Vector2> sidewaysSize = {});

} // namespace scenes::main_scene
