// screens/level_tile_ui.h: LevelTileUI, one button of the level select grid:
// the level number, three star images filled up to the stars earned so far,
// and while the level is locked a lock in the stars' place on a darker card
// (the number stays, so the player sees how far there is to go). A best
// result that followed a hint wears a small hint mark. The level being
// played is marked. A press on a locked level shakes the tile.
#pragma once

#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "levels/i_level.h"

class LevelTileUI : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event<LevelTileUI&> Clicked;

    const std::shared_ptr<ILevel>& Level() const { return _level; }
    // Shows the level's number, lock and stars, and keeps the level.
    void SetLevel(std::shared_ptr<ILevel> level);
    // Marks (or unmarks) the tile as the level being played.
    void SetCurrent(bool current);
    // A short shake: "not yet".
    void Shake();

    void OnPointerClick() override;
    void Dump(nlohmann::json& entry) const override;

protected:
    void OnDisable() override;

private:
    engine::Routine ShakeAnim();

    engine::Ref<engine::Text> _lvlTxt;
    engine::Ref<engine::SceneObject> _lockEffect;
    std::array<engine::Ref<engine::Image>, 3> _stars{};
    // 0: the earned (filled) star, 1: the unearned (empty) one.
    std::array<std::shared_ptr<engine::Sprite>, 2> _fillAndUnFillSprites{};
    std::shared_ptr<ILevel> _level;

    // The look the scene gives: what shakes, the card and number colours of
    // an open and a locked level, the row of stars, the current mark.
    engine::Ref<engine::RectTransform> _face;
    engine::Ref<engine::Image> _card;
    std::array<engine::Color, 2> _cardColors{};   // open, locked
    std::array<engine::Color, 2> _numberColors{}; // open, locked
    engine::Ref<engine::SceneObject> _starsRow;
    engine::Ref<engine::SceneObject> _currentMark;
    engine::Ref<engine::SceneObject> _hintMark;
    bool _current = false;
    engine::RoutineHandle _shake;

    template <class>
    friend struct engine::SceneFields;
};
