// screens/endless_panel.h: Game::EndlessPanel, the choice of difficulty that
// starts an endless run of generated levels.
#pragma once

#include "engine/core/object.h"
#include "levels/endless_puzzle.h"
#include "screens/show_hidable.h"

namespace Game {

class EndlessPanel : public ShowHidable {
public:
    void OnClickEasy() { Start(EndlessDifficulty::Easy); }
    void OnClickMedium() { Start(EndlessDifficulty::Medium); }
    void OnClickHard() { Start(EndlessDifficulty::Hard); }
    void OnClickClose();

    // The play scene's chooser, for the ways to it that live elsewhere (the
    // closing pop-up after the last level); null outside the play scene.
    static EndlessPanel* Shared();
    static void SetShared(EndlessPanel* panel);

private:
    void Start(EndlessDifficulty difficulty);
};

} // namespace Game
