// screens/how_to_play_panel.h: Game::HowToPlayPanel, the "How to play" card:
// the rule in two sentences over a picture of one touch, before and after.
// The play screen opens it at any time; its close control, "Got it", Escape
// and a gamepad's B put it away and the level goes on as it stood.
#pragma once

#include <string_view>

#include "screens/show_hidable.h"

namespace Game {

class HowToPlayPanel : public ShowHidable {
public:
    // The catalogue's keys of the card's title and rule.
    static constexpr std::string_view kTitle = "how_to_play.title";
    static constexpr std::string_view kRule = "how_to_play.rule";

    void OnClickOpen() {
        if (!Showing()) Show(true, {});
    }
    void OnClickClose() {
        if (Showing()) Hide(true, {});
    }
};

} // namespace Game
