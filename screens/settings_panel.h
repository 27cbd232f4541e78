// screens/settings_panel.h: Game::SettingsPanel, the card of the player's
// switches (sound, music, vibration, reduced motion), opened from the play
// screen's settings button and closed by its ✕, Escape or a gamepad's B.
#pragma once

#include "screens/show_hidable.h"

namespace Game {

class SettingsPanel : public ShowHidable {
public:
    void OnClickOpen() {
        if (!Showing()) Show(true, {});
    }
    void OnClickClose() {
        if (Showing()) Hide(true, {});
    }
};

} // namespace Game
