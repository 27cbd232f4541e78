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
    static constexpr std::string_view kTitle = "How to play";
    static constexpr std::string_view kRule =
        "A touch turns the piece and its neighbours over. Make every piece show the same side "
        "to win.";

    void OnClickOpen() {
        if (!Showing()) Show(true, {});
    }
    void OnClickClose() {
        if (Showing()) Hide(true, {});
    }
};

} // namespace Game
