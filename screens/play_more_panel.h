// screens/play_more_panel.h: Game::PlayMorePanel, the ways to levels beyond
// the book: the daily puzzle, endless play and "Play a code". Each of its
// entries closes it on the way to what it opens.
#pragma once

#include "screens/show_hidable.h"

namespace Game {

class PlayMorePanel : public ShowHidable {
public:
    void OnClickClose() {
        if (Showing()) Hide(true, {});
    }
};

} // namespace Game
