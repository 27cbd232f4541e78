#include "screens/opening_guide.h"

#include <nlohmann/json.hpp>

#include "board/game_board.h"
#include "engine/core/runtime.h"
#include "engine/text/catalogue.h"
#include "levels/game_type.h"
#include "levels/level_manager.h"
#include "levels/pref_manager.h"
#include "screens/game_play_panel.h"
#include "screens/panels.h"

namespace Game {

std::string_view OpeningGuide::CaptionOf(int levelNo) {
    switch (levelNo) {
    case 1:
        return kTouchTurnsCaption;
    case 2:
        return kFindTheTouchCaption;
    case 3:
        return kSameSideCaption;
    default:
        return {};
    }
}

bool OpeningGuide::Finished() {
    return PrefManager::GetBool(GamePlayPanel::TUTORIAL_SHOWED, false);
}

void OpeningGuide::OnEnable() {
    LevelManager::LevelLoaded().Subscribe(this, &OpeningGuide::LevelManagerOnLevelLoaded);
    LevelManager::LevelResulted().Subscribe(this, &OpeningGuide::LevelManagerOnLevelResulted);
}

void OpeningGuide::OnDisable() {
    LevelManager::LevelLoaded().Unsubscribe(this, &OpeningGuide::LevelManagerOnLevelLoaded);
    LevelManager::LevelResulted().Unsubscribe(this, &OpeningGuide::LevelManagerOnLevelResulted);
}

void OpeningGuide::Start() {
    // A level loaded before the guide listened (a scene built in another
    // order) is taught all the same.
    if (_teachingLevel == 0)
        if (LevelManager* manager = LevelManager::Instance(); manager && manager->Level())
            LevelManagerOnLevelLoaded(manager->Level());
}

bool OpeningGuide::Teaches(const ILevel& level) const {
    const LevelManager* manager = LevelManager::Instance();
    if (!manager || Finished()) return false;
    // A friend's code, the daily puzzle and endless play are not the book's
    // opening, and a designer testing level 1 needs no lesson.
    if (manager->GameType() != GameType::Normal) return false;
    if (manager->LevelSource() != LevelManager::Source::Book) return false;
    return level.LevelNo() >= 1 && level.LevelNo() <= OPENING_LEVELS;
}

void OpeningGuide::LevelManagerOnLevelLoaded(const std::shared_ptr<ILevel>& level) {
    _teachingLevel = level && Teaches(*level) ? level->LevelNo() : 0;
    // Level 1 shows the touch: its one move glows, as a hint does, but it is
    // the lesson, not a hint the player asked for.
    _markPending = _teachingLevel == 1;
    ShowStrip(_teachingLevel != 0);
}

void OpeningGuide::LevelManagerOnLevelResulted(const std::shared_ptr<ILevel>& level, bool success) {
    if (!success || !level || _teachingLevel == 0) return;
    if (level->LevelNo() >= OPENING_LEVELS) Finish();
}

void OpeningGuide::Close() {
    Finish();
}

void OpeningGuide::Finish() {
    PrefManager::SetBool(GamePlayPanel::TUTORIAL_SHOWED, true);
    _teachingLevel = 0;
    _markPending = false;
    ShowStrip(false);
}

void OpeningGuide::ShowStrip(bool show) {
    if (!_panel) return;
    // Up before the scene's first frame (a first start), it stands at once
    // with the rest of the screen instead of fading in.
    if (show && !_panel->Showing()) _panel->Show(engine::Runtime::Current().SceneDrawn(), {});
    if (!show && _panel->Showing()) _panel->Hide(true, {});
}

void OpeningGuide::LateUpdate() {
    if (_teachingLevel == 0) return;
    LevelManager* manager = LevelManager::Instance();
    ::GameBoard* board = manager ? manager->GameBoard() : nullptr;
    const std::shared_ptr<ILevel> level = manager ? manager->Level() : nullptr;
    if (!board || !level) return;
    if (_markPending) {
        _markPending = false;
        if (level->Moves() && !level->Moves()->empty() && board->TouchCount == 0)
            board->ShowGuide(level->Moves()->front());
    }
    if (!_caption) return;
    std::string_view text = CaptionOf(_teachingLevel);
    // Past level 1 the player plays alone: a hint they asked for is named,
    // and a player lost in touches is shown the way to one. A solved level
    // keeps its sentence until the next one comes.
    if (_teachingLevel > 1 && !board->Result()) {
        const int shortest = level->Moves() ? static_cast<int>(level->Moves()->size()) : 0;
        if (board->HintingPiece())
            text = kGlowCaption;
        else if (board->TouchCount >= shortest + kStuckAfterExtraTouches)
            text = kStuckCaption;
    }
    _caption->SetText(text.empty() ? std::string() : engine::Tr(text));
}

void OpeningGuide::Dump(nlohmann::json& entry) const {
    entry["guide"] = {{"teaching", _teachingLevel}, {"finished", Finished()}};
}

} // namespace Game
