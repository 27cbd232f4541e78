// screens/level_note.h: LevelNote, the small line under the play screen's
// title that says what replays the level in play: an endless run's seed
// ("Seed 48213"); empty for every other level.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "levels/i_level.h"

class LevelNote : public engine::Component {
public:
    static std::string Line();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelLoaded(const std::shared_ptr<ILevel>&);
    engine::Ref<engine::Text> _text;
};
