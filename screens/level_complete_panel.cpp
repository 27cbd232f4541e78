#include "screens/level_complete_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "levels/level_manager.h"
#include "levels/resource_manager.h"
#include "screens/pop_up_panel.h"
#include "screens/shared_ui_manager.h"

namespace Game {

namespace {
constexpr float kCountdownSeconds = 3.f;
constexpr float kStarInterval = 0.1f;

int CurrentLevelNo() {
    LevelManager* manager = LevelManager::Instance();
    return manager && manager->Level() ? manager->Level()->LevelNo() : 0;
}
} // namespace

void LevelCompletePanel::Show(bool animate, std::function<void()> completed) {
    if (_lvlTxt) _lvlTxt->SetText(fmt::format("Level {}", CurrentLevelNo()));
    ShowHidable::Show(animate, std::move(completed));
}

engine::Text* LevelCompletePanel::Caption() const {
    return _nxtBtn ? _nxtBtn->sceneObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

void LevelCompletePanel::OnShowCompleted() {
    ShowHidable::OnShowCompleted();
    const int current = CurrentLevelNo();
    int last = 0;
    for (const auto& level : ResourceManager::Levels())
        last = std::max(last, level->LevelNo());
    // The greatest number in the book decides, not the presence of current + 1.
    const bool hasNext = current < last;
    if (engine::Text* caption = Caption()) caption->SetText(hasNext ? "Next" : "Complete");
    if (_nxtBtn) {
        _nxtBtn->onClick.Clear();
        if (hasNext)
            _nxtBtn->onClick.Subscribe(this, &LevelCompletePanel::OnClickNext);
        else
            _nxtBtn->onClick.Subscribe(this, &LevelCompletePanel::ShowComplete);
    }
    LevelManager* manager = LevelManager::Instance();
    StartRoutine(ShowStarAnim(manager && manager->RewardedStar() ? *manager->RewardedStar() : 0));
    if (hasNext) _nextTimer = StartRoutine(NextTimer());
}

void LevelCompletePanel::OnDisable() {
    StopAllRoutines();
    _nextTimer = {};
    ShowHidable::OnDisable();
}

engine::Routine LevelCompletePanel::ShowStarAnim(int star) {
    for (auto& s : _stars)
        if (s) s->SetActive(false);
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
        if (caption)
            caption->SetText(fmt::format("Next({})", static_cast<int>(std::ceil(remaining))));
        co_await engine::NextFrame();
    } while (remaining > 0.f);
    // The countdown is over: leaving must not try to stop it.
    _nextTimer = {};
    Leave(+1);
}

void LevelCompletePanel::OnClickNext() {
    Leave(+1);
}

void LevelCompletePanel::OnClickRestart() {
    Leave(0);
}

void LevelCompletePanel::Leave(int levelOffset) {
    if (!Showing() || CurrentShowState() == ::ShowState::HideAnimation) return;
    if (_nextTimer) StopRoutine(_nextTimer);
    _nextTimer = {};
    // The level is read once the panel is hidden, as it is then.
    Hide(true, [levelOffset] {
        if (LevelManager* manager = LevelManager::Instance(); manager && manager->Level())
            manager->LoadLevel(manager->Level()->LevelNo() + levelOffset);
    });
}

void LevelCompletePanel::ShowComplete() {
    ::PopUpPanel* popUp = SharedUIManager::PopUpPanel();
    if (!popUp) return;
    popUp->SetMViewModel({"Congratulation!",
                          "You have completed all levels.More levels will coming soon.",
                          {{"Exit", [] { engine::Device::Quit(); }}, {"Ok", {}}}});
    popUp->Show(true, {});
}

} // namespace Game
