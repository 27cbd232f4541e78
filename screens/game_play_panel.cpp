#include "screens/game_play_panel.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/game_board.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/text/catalogue.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigation.h"
#include "levels/hint_move.h"
#include "levels/level_manager.h"
#include "levels/level_solver.h"
#include "levels/resource_manager.h"
#include "screens/levels_panel.h"
#include "screens/panels.h"
#include "screens/reveal_with_height.h"
#include "screens/ui_manager.h"

namespace Game {

namespace {
// How fast the collapsible area opens and closes, in canvas units per second.
constexpr float kMoreContentSpeed = 2500.f;
const std::shared_ptr<ILevel> kNoLevel;
} // namespace

::Game::LevelManager* GamePlayPanel::LevelManager() const {
    return LevelManager::Instance();
}

const std::shared_ptr<ILevel>& GamePlayPanel::Level() const {
    auto* manager = LevelManager();
    return manager ? manager->Level() : kNoLevel;
}

void GamePlayPanel::Awake() {
    if (_previousBtn) _previousBtn->onClick.Subscribe(this, &GamePlayPanel::OnClickPrevious);
    if (_nxtBtn) _nxtBtn->onClick.Subscribe(this, &GamePlayPanel::OnClickNxt);
}

void GamePlayPanel::OnEnable() {
    LevelManager::LevelLoaded().Subscribe(this, &GamePlayPanel::LevelManagerOnLevelLoaded);
    engine::Screen::SizeChanged().Subscribe(this, &GamePlayPanel::ScreenOnSizeChanged);
    // The screen may have changed while the panel was hidden.
    if (_levelPanelFitted) FitLevelPanel();
    ShowHidable::OnEnable();
}

void GamePlayPanel::OnDisable() {
    LevelManager::LevelLoaded().Unsubscribe(this, &GamePlayPanel::LevelManagerOnLevelLoaded);
    engine::Screen::SizeChanged().Unsubscribe(this, &GamePlayPanel::ScreenOnSizeChanged);
    ShowHidable::OnDisable();
}

void GamePlayPanel::Update() {
    if (!_showingMoreContent || !engine::Input::GetMouseButtonDown(0)) return;
    // The press goes on to whatever it hit; it only closes the area when it
    // lands on neither the area nor its button.
    for (engine::Graphic* hit : engine::EventSystem::RaycastAll(engine::Input::mousePosition()))
        for (engine::SceneObject* o = &hit->sceneObject(); o; o = o->parent())
            if ((_moreContent && o == &_moreContent->sceneObject()) ||
                (_moreBtn && o == &_moreBtn->sceneObject()))
                return;
    SetShowingMoreContent(false);
}

void GamePlayPanel::Start() {
    StartRoutine(FirstFrame());
}

engine::Routine GamePlayPanel::FirstFrame() {
    if (auto* manager = LevelManager()) {
        SetBoard(manager->GameBoard());
        // The first load happened at the level manager's creation, maybe
        // before this panel listened, and surely before it held the board.
        if (manager->Level()) LevelManagerOnLevelLoaded(manager->Level());
    }
    FitLevelPanel();
    co_await engine::WaitForEndOfFrame();
}

void GamePlayPanel::ScreenOnSizeChanged() {
    if (_levelPanelFitted) FitLevelPanel();
}

void GamePlayPanel::FitLevelPanel() {
    _levelPanelFitted = true;
    if (!_levelPanel || !_levelPanelBottomTarget) return;
    if (!_levelPanelBottomTarget->activeInHierarchy()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float H = static_cast<float>(engine::Screen::height());
    const float y = camera->WorldToScreenPoint(_levelPanelBottomTarget->transform().position()).y;
    // R: the height of the outermost user-interface rectangle (the canvas).
    engine::RectTransform* root = GetComponent<engine::RectTransform>();
    for (engine::SceneObject* o = &sceneObject(); o; o = o->parent())
        if (auto* rt = o->GetComponent<engine::RectTransform>()) root = rt;
    if (!root || H <= 0.f) return;
    const float R = root->rectSize().y;
    const float height = (H - y) * R / H;
    _levelPanel->SetSize({_levelPanel->rectSize().x, height});
}

void GamePlayPanel::LevelManagerOnLevelLoaded(const std::shared_ptr<ILevel>& level) {
    if (!level) return;
    SetCurrentLevel(level->LevelNo());
}

void GamePlayPanel::SetCurrentLevel(int value) {
    _currentLevel = value;
    auto* manager = LevelManager();
    if (_lvlTxt)
        _lvlTxt->SetText(manager ? manager->LevelTitle()
                                 : engine::Tr("play.level", {{"level", value}}));
    RefreshLevelButtons();
}

void GamePlayPanel::RefreshLevelButtons() {
    const std::shared_ptr<ILevel>& level = Level();
    if (!level) return;
    // A book may skip numbers: the way back and on skips them too.
    if (_previousBtn)
        _previousBtn->SetInteractable(
            ResourceManager::PreviousLevelNo(level->LevelNo()).has_value());
    if (_nxtBtn) {
        auto* manager = LevelManager();
        if (manager && manager->LevelSource() != ::Game::LevelManager::Source::Book) {
            // An endless run always has a next level: the button skips to it.
            _nxtBtn->SetInteractable(manager->LevelSource() ==
                                     ::Game::LevelManager::Source::Endless);
        } else {
            const std::optional<int> nextNo = ResourceManager::NextLevelNo(level->LevelNo());
            std::shared_ptr<ILevel> next = nextNo ? ResourceManager::GetLevel(*nextNo) : nullptr;
            _nxtBtn->SetInteractable(next && !next->Locked());
        }
    }
}

void GamePlayPanel::SetBoard(::GameBoard* value) {
    if (!value || value == _board.Get()) throw engine::NotImplementedError();
    _board = value;
}

bool GamePlayPanel::ResultFirst() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->ResultPending()) return false;
    // The level was just solved: its card comes before anything else, so a
    // quick press can neither skip the result nor play the level twice.
    ui->ShowResultNow();
    return true;
}

void GamePlayPanel::OnClickPrevious() {
    if (ResultFirst()) return;
    if (auto* manager = LevelManager(); manager && Level())
        if (auto previous = ResourceManager::PreviousLevelNo(Level()->LevelNo()))
            manager->LoadLevel(*previous);
}

void GamePlayPanel::OnClickNxt() {
    if (ResultFirst()) return;
    if (auto* manager = LevelManager(); manager && Level())
        if (auto next = manager->NextLevelNo()) manager->LoadLevel(*next);
}

void GamePlayPanel::OnClickRestart() {
    if (ResultFirst()) return;
    if (auto* manager = LevelManager(); manager && Level()) manager->RestartLevel();
}

void GamePlayPanel::OnClickUndo() {
    if (ResultFirst()) return;
    if (auto* manager = LevelManager(); manager && manager->GameBoard())
        manager->GameBoard()->Undo();
}

void GamePlayPanel::OnClickRedo() {
    if (ResultFirst()) return;
    if (auto* manager = LevelManager(); manager && manager->GameBoard())
        manager->GameBoard()->Redo();
}

bool GamePlayPanel::CanGoBack() const {
    return _showingMoreContent && _moreContent;
}

engine::SceneObject& GamePlayPanel::BackLayer() {
    return _moreContent ? _moreContent->sceneObject() : sceneObject();
}

void GamePlayPanel::OnClickMore() {
    SetShowingMoreContent(!ShowingMoreContent());
}

void GamePlayPanel::KeepFocusWithMoreContent(bool showing) {
    engine::FocusNavigation* navigation = engine::FocusNavigation::Current();
    engine::SceneObject* focused = navigation ? navigation->Focused() : nullptr;
    if (!focused || !_moreBtn || !_moreContent) return;
    engine::SceneObject& button = _moreBtn->sceneObject();
    engine::SceneObject& area = _moreContent->sceneObject();
    // Opened from the keyboard, the area takes the focus in, as a menu does;
    // closed with the focus inside, it hands it back to its button.
    if (showing && focused == &button) {
        if (auto* entry = area.GetComponentInChildren<engine::Button>())
            navigation->FocusOn(entry->sceneObject());
    } else if (!showing && focused->IsWithin(area)) {
        navigation->FocusOn(button);
    }
}

void GamePlayPanel::OnClickLevels() {
    if (ResultFirst()) return;
    if (UIManager* ui = UIManager::Instance(); ui && ui->LevelsPanel())
        ui->LevelsPanel()->Show(true, {});
}

void GamePlayPanel::OnClickHint() {
    if (ResultFirst() || !_board || _board->Result()) return;
    const std::shared_ptr<ILevel>& level = Level();
    if (!level) return;
    const std::vector<PieceData> position = _board->Position();
    // A level set up already uniform waits for its first touch; there is
    // nothing to point at.
    if (LevelSolver::IsUniform(position)) return;
    std::optional<engine::Vector2Int> next;
    try {
        next = HintMove::NextTouch(position, _board->Cycles(), level->Moves());
    } catch (const engine::EngineError&) {
        // The pieces were checked as the level loaded; a board they do not
        // fit has no hint, and the game goes on.
    }
    if (!next) {
        // Only a level made in the editor can be so, and the editor says
        // what is wrong with it; the hint marks nothing.
        engine::Log::Debug(fmt::format("Level {} can't be hinted: no touches solve the board as "
                                       "it stands",
                                       level->LevelNo()));
        return;
    }
    _board->ShowHint(*next);
}

void GamePlayPanel::SetShowingMoreContent(bool value) {
    if (auto* reveal = _moreContent ? _moreContent->GetComponent<RevealWithHeight>() : nullptr)
        reveal->SetOpening(value);
    KeepFocusWithMoreContent(value);
    if (_moreContentAnim) StopRoutine(_moreContentAnim);
    _moreContentAnim = {};
    if (_moreContent)
        _moreContentAnim =
            StartRoutine(MoreContentSizeAnim(value ? _moreContentExpandHeight : 0.f));
    _showingMoreContent = value;
}

engine::Routine GamePlayPanel::MoreContentSizeAnim(float height) {
    while (true) {
        if (!_moreContent) co_return;
        const float width = _moreContent->rectSize().x;
        const float h = _moreContent->rectSize().y;
        if (std::fabs(h - height) > 1.f) {
            _moreContent->SetSize(
                {width,
                 engine::MoveTowards(h, height, kMoreContentSpeed * engine::Time::DeltaTime())});
            co_await engine::NextFrame();
        } else {
            _moreContent->SetSize({width, height});
            co_return;
        }
    }
}

void GamePlayPanel::Dump(nlohmann::json& entry) const {
    ShowHidable::Dump(entry);
    entry["moreContent"] = _showingMoreContent;
}

} // namespace Game
