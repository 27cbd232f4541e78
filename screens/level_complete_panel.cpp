#include "screens/level_complete_panel.h"

#include "engine/text/catalogue.h"
#include "screens/endless_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/game_board.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "levels/daily_progress.h"
#include "levels/level_manager.h"
#include "levels/resource_manager.h"
#include "screens/levels_panel.h"
#include "screens/moves_text.h"
#include "screens/pop_up_panel.h"
#include "screens/result_words.h"
#include "screens/shared_ui_manager.h"
#include "screens/ui_manager.h"

namespace Game {

namespace {
constexpr float kCountdownSeconds = 3.f;
constexpr float kStarInterval = 0.1f;

// Whole seconds left, counted up: 3 for the first second, down to 1 for the
// last. It never reads 0, which would say the wait is over before it is.
std::string CountdownCaption(float remaining) {
    return engine::Tr("complete.next_in",
                      {{"seconds", std::max(1, static_cast<int>(std::ceil(remaining)))}});
}

// Gives 0 when there is no level manager or no loaded level.
int CurrentLevelNo() {
    LevelManager* manager = LevelManager::Instance();
    return manager && manager->Level() ? manager->Level()->LevelNo() : 0;
}
} // namespace

void LevelCompletePanel::Show(bool animate, std::function<void()> completed) {
    const int current = CurrentLevelNo();
    LevelManager* manager = LevelManager::Instance();
    if (_lvlTxt)
        _lvlTxt->SetText(manager ? manager->LevelTitle()
                                 : engine::Tr("play.level", {{"level", current}}));
    if (_movesTxt) _movesTxt->SetText(MovesText::Line());
    const int stars = manager && manager->RewardedStar() ? *manager->RewardedStar() : 0;
    const bool hinted = manager && manager->RewardedHinted();
    if (_headingTxt) _headingTxt->SetText(ResultWords::Heading(stars));
    if (_hintTxt) {
        _hintTxt->SetText(ResultWords::HintNote(hinted));
        _hintTxt->sceneObject().SetActive(hinted);
    }
    if (_nextStarTxt) {
        const auto& moves = manager && manager->Level() ? manager->Level()->Moves() : MoveList{};
        const int touches = manager && manager->GameBoard() ? manager->GameBoard()->TouchCount : 0;
        _nextStarTxt->SetText(ResultWords::NextStar(stars, hinted, touches,
                                                    moves ? static_cast<int>(moves->size()) : 0));
    }
    // The next level is the next number the book holds: a book with a gap
    // in its numbering leads over the gap instead of to a missing level.
    _nextLevel = manager ? manager->NextLevelNo() : ResourceManager::NextLevelNo(current);
    // The countdown's first number is up from the start, so the caption does
    // not change word as the card settles.
    if (engine::Text* caption = Caption())
        caption->SetText(_nextLevel ? CountdownCaption(kCountdownSeconds)
                                    : engine::Tr("complete.complete"));
    if (_nxtBtn) {
        _nxtBtn->onClick.Clear();
        if (_nextLevel)
            _nxtBtn->onClick.Subscribe(this, &LevelCompletePanel::OnClickNext);
        else
            _nxtBtn->onClick.Subscribe(this, &LevelCompletePanel::ShowComplete);
    }
    for (auto& star : _stars)
        if (star) star->SetActive(false);
    ShowHidable::Show(animate, std::move(completed));
}

engine::Text* LevelCompletePanel::Caption() const {
    return _nxtBtn ? _nxtBtn->sceneObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

void LevelCompletePanel::OnShowCompleted() {
    ShowHidable::OnShowCompleted();
    LevelManager* manager = LevelManager::Instance();
    // An empty reward counts as 0, which leaves all stars hidden.
    StartRoutine(ShowStarAnim(manager && manager->RewardedStar() ? *manager->RewardedStar() : 0));
    if (_nextLevel) _nextTimer = StartRoutine(NextTimer());
}

void LevelCompletePanel::OnDisable() {
    // Both routines end with the panel. The handle is reset too, because a set `_nextTimer` is
    // what the rest of the class reads as a running countdown.
    StopAllRoutines();
    _nextTimer = {};
    ShowHidable::OnDisable();
}

engine::Routine LevelCompletePanel::ShowStarAnim(int star) {
    for (auto& s : _stars)
        if (s) s->SetActive(false);
    // Bounded by the reward and by the star slots: a reward of 2 lights slots 0 and 1 and leaves
    // slot 2 hidden. The wait after each one spaces the reveals.
    for (int i = 0; i < star && i < static_cast<int>(_stars.size()); ++i) {
        if (_stars[static_cast<std::size_t>(i)])
            _stars[static_cast<std::size_t>(i)]->SetActive(true);
        co_await engine::WaitForSeconds(kStarInterval);
    }
}

engine::Routine LevelCompletePanel::NextTimer() {
    engine::Ref<engine::Text> caption(Caption());
    float remaining = kCountdownSeconds;
    do {
        remaining -= engine::Time::DeltaTime();
        if (caption) caption->SetText(CountdownCaption(remaining));
        co_await engine::NextFrame();
    } while (remaining > 0.f);
    // The countdown is over: leaving must not try to stop it.
    _nextTimer = {};
    Leave(true);
}

// Does nothing harmful without a running countdown, so Leave can call it whoever asked to leave.
void LevelCompletePanel::StopCountdown() {
    if (_nextTimer) StopRoutine(_nextTimer);
    _nextTimer = {};
}

void LevelCompletePanel::OnClickCard() {
    if (!_nextTimer || CurrentShowState() == ::ShowState::HideAnimation) return;
    StopCountdown();
    if (engine::Text* caption = Caption()) caption->SetText(engine::Tr("complete.next"));
}

void LevelCompletePanel::OnClickNext() {
    Leave(true);
}

void LevelCompletePanel::OnClickRestart() {
    Leave(false);
}

void LevelCompletePanel::Leave(bool next) {
    if (!Showing() || CurrentShowState() == ::ShowState::HideAnimation) return;
    // Guards the dereference of `_nextLevel` below; a restart does not need a next level and
    // passes.
    if (next && !_nextLevel) return;
    StopCountdown();
    // The number is settled before the hide begins and captured by value, so the callback does not
    // depend on this panel or on what is loaded by then.
    const int level = next ? *_nextLevel : CurrentLevelNo();
    Hide(true, [level] {
        if (LevelManager* manager = LevelManager::Instance()) manager->LoadLevel(level);
    });
}

void LevelCompletePanel::LeaveSolvedThen(std::function<void()> then) {
    // The solved level is set up afresh first, so that whatever the player
    // comes back to (a chooser closed without a choice, the level select
    // closed) is a board that answers, never the solved one.
    auto replay = [then = std::move(then)] {
        if (LevelManager* manager = LevelManager::Instance(); manager && manager->Level())
            manager->LoadLevel(manager->Level()->LevelNo());
        if (then) then();
    };
    if (!Showing()) {
        replay();
        return;
    }
    if (CurrentShowState() == ::ShowState::HideAnimation) return;
    StopCountdown();
    Hide(true, std::move(replay));
}

void LevelCompletePanel::OfferEndless() {
    LeaveSolvedThen([] {
        if (EndlessPanel* chooser = EndlessPanel::Shared(); chooser && !chooser->Showing())
            chooser->Show(true, {});
    });
}

void LevelCompletePanel::ShowComplete() {
    ::PopUpPanel* popUp = SharedUIManager::PopUpPanel();
    if (!popUp) return;
    using Choice = ::PopUpPanel::ViewModel::Button;
    engine::Ref<LevelCompletePanel> self(this);
    // Every choice leaves the result behind, and with it a play screen whose
    // every lit control answers.
    const Choice replay{engine::Tr("complete.play_again"),
                        [self] {
                            if (self) self->LeaveSolvedThen({});
                        },
                        true};
    const Choice levels{engine::Tr("levels.title"), [self] {
                            if (self)
                                self->LeaveSolvedThen([] {
                                    UIManager* ui = UIManager::Instance();
                                    if (ui && ui->LevelsPanel() && !ui->LevelsPanel()->Showing())
                                        ui->LevelsPanel()->Show(true, {});
                                });
                        }};
    const Choice daily{engine::Tr("daily.puzzle"), [self] {
                           if (self)
                               self->LeaveSolvedThen([] {
                                   if (LevelManager* manager = LevelManager::Instance())
                                       manager->PlayDaily(DailyProgress::Today());
                               });
                       }};
    // Past the last level of the book, the levels go on.
    const Choice endless{engine::Tr("endless.title"), [self] {
                             if (self) self->OfferEndless();
                         }};
    // The pair at the foot holds the way back and the player's own level;
    // where the game can quit, "Exit" takes the foot and the levels the top.
    std::vector<Choice> buttons;
    if (engine::Device::CanQuit())
        buttons = {{engine::Tr("complete.exit"), [] { engine::Device::Quit(); }},
                   replay,
                   daily,
                   endless,
                   levels};
    else
        buttons = {levels, replay, daily, endless};
    popUp->SetMViewModel(
        {engine::Tr("complete.all_title"), engine::Tr("complete.all_message"), std::move(buttons)});
    popUp->Show(true, {});
}

void LevelCompletePanel::Dump(nlohmann::json& entry) const {
    ShowHidable::Dump(entry);
    entry["countdown"] = static_cast<bool>(_nextTimer);
}

} // namespace Game
