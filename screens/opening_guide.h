// screens/opening_guide.h: Game::OpeningGuide, the words of the first minute.
// On the opening levels of the book it brings the guide strip up with one
// short sentence a level: level 1 marks the one touch and says what a touch
// does, level 2 leaves the touch to the player, level 3 names the goal (either
// side wins). The guide leaves for good, kept with the progress, once the
// last opening level is solved or the player closes it; it never comes over a
// level from outside the book (a code, the daily puzzle, endless play) or an
// editor play test. It lives on the always-active canvas so it hears every
// load, while the strip it shows comes and goes.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "levels/i_level.h"

class TutorialPanel;

namespace Game {

class OpeningGuide : public engine::Component {
public:
    // The levels that teach, from level 1.
    static constexpr int OPENING_LEVELS = 3;
    // The catalogue's keys of the strip's sentences.
    static constexpr std::string_view kTouchTurnsCaption = "guide.touch_turns";
    static constexpr std::string_view kFindTheTouchCaption = "guide.find_the_touch";
    static constexpr std::string_view kSameSideCaption = "guide.same_side";
    // While a hint the player asked for glows.
    static constexpr std::string_view kGlowCaption = "guide.glow";
    // Once the touches made run well past the level's solution.
    static constexpr std::string_view kStuckCaption = "guide.stuck";
    static constexpr int kStuckAfterExtraTouches = 3;

    // The sentence of an opening level (empty past them).
    static std::string_view CaptionOf(int levelNo);
    // Whether the guide is done with: closed, or the opening levels solved.
    static bool Finished();

    // The strip's own close control (and Escape): the guide is done with.
    void Close();

    void Dump(nlohmann::json& entry) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void LevelManagerOnLevelLoaded(const std::shared_ptr<ILevel>& level);
    void LevelManagerOnLevelResulted(const std::shared_ptr<ILevel>& level, bool success);
    // Whether the guide teaches on the level just loaded.
    bool Teaches(const ILevel& level) const;
    void ShowStrip(bool show);
    void Finish();

    engine::Ref<::TutorialPanel> _panel;
    engine::Ref<engine::Text> _caption;
    int _teachingLevel = 0; // 0 while the guide has nothing to say
    bool _markPending = false;

    template <class>
    friend struct engine::SceneFields;
};

} // namespace Game
