/*
 * Shows one level as a tile and passes presses on. SetLevel copies the level's state into the
 * tile's parts and keeps the level, so later progress appears only after another call. A press
 * merely raises Clicked; the subscriber decides whether to load the level or call Shake.
 */
#include "screens/level_tile_ui.h"

#include <cmath>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeAmplitude = 16.f; // canvas units
} // namespace

void LevelTileUI::SetLevel(std::shared_ptr<ILevel> level) {
    if (!level) return;
    const bool locked = level->Locked();
    if (_lvlTxt) {
        _lvlTxt->SetText(std::to_string(level->LevelNo()));
        // The authored colours apply only when a face is set; otherwise the label keeps its own.
        if (_face) _lvlTxt->SetColor(_numberColors[locked ? 1 : 0]);
    }
    if (_lockEffect) _lockEffect->SetActive(locked);
    if (_starsRow) _starsRow->SetActive(!locked);
    if (_hintMark) _hintMark->SetActive(!locked && level->Hinted());
    if (_card && _face) _card->SetColor(_cardColors[locked ? 1 : 0]);
    const int star = level->Star();
    engine::Log::Debug(fmt::format("Level:{} Star:{}", level->LevelNo(), star));
    // With 2 stars, images 0 and 1 get the filled sprite and image 2 the empty one.
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i])
            _stars[i]->SetSprite(static_cast<int>(i) < star ? _fillAndUnFillSprites[0]
                                                            : _fillAndUnFillSprites[1]);
    _level = std::move(level);
}

void LevelTileUI::SetCurrent(bool current) {
    _current = current;
    if (_currentMark) _currentMark->SetActive(current);
}

void LevelTileUI::Shake() {
    // A running shake is stopped first, so two routines never move the same face.
    if (_shake) StopRoutine(_shake);
    _shake = {};
    if (_face && sceneObject().activeInHierarchy()) _shake = StartRoutine(ShakeAnim());
}

engine::Routine LevelTileUI::ShakeAnim() {
    // Three swings that die away, back to rest at the end.
    for (float t = 0.f; t < kShakeSeconds; t += engine::Time::DeltaTime()) {
        const float fade = 1.f - t / kShakeSeconds;
        // The sine makes three full swings: at t = 0.025 s it peaks at 1 while fade is about
        // 0.917, giving x of about 14.7.
        const float x = kShakeAmplitude * fade * std::sin(t / kShakeSeconds * 6.f * 3.14159265f);
        if (_face) _face->anchoredPosition = {x, 0.f};
        co_await engine::NextFrame();
    }
    if (_face) _face->anchoredPosition = {0.f, 0.f};
    _shake = {};
}

void LevelTileUI::OnDisable() {
    if (_shake) StopRoutine(_shake);
    _shake = {};
    // A shake cut short never reaches its own reset, so the face is put back here.
    if (_face) _face->anchoredPosition = {0.f, 0.f};
}

void LevelTileUI::OnPointerClick() {
    if (Clicked.HasSubscribers()) Clicked.Raise(*this);
}

void LevelTileUI::Dump(nlohmann::json& entry) const {
    if (!_level) return;
    entry["levelTile"] = {{"no", _level->LevelNo()}, {"locked", _level->Locked()},
                          {"star", _level->Star()},  {"hinted", _level->Hinted()},
                          {"current", _current},     {"shaking", static_cast<bool>(_shake)}};
}
