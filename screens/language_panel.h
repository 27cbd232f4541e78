// screens/language_panel.h: Game::LanguagePanel, the card of the game's ten
// languages, each named in its own words, opened from the settings card. A
// choice is kept with the progress and the scene is built again in it, so
// every text on every panel reads in the new language at once.
#pragma once

#include <string_view>

#include "screens/show_hidable.h"

namespace Game {

class LanguagePanel : public ShowHidable {
public:
    void OnClickOpen() {
        if (!Showing()) Show(true, {});
    }
    void OnClickClose() {
        if (Showing()) Hide(true, {});
    }
    // Speaks `language` from now on (one of engine::Catalogue::Languages()).
    static void Choose(std::string_view language);
};

} // namespace Game
