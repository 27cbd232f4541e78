// screens/endless_panel.h: Game::EndlessPanel, the choice of difficulty that
// starts an endless run of generated levels.
#pragma once

#include "levels/endless_puzzle.h"
#include "screens/show_hidable.h"

namespace Game {

class EndlessPanel : public ShowHidable {
public:
    void OnClickEasy() { Start(EndlessDifficulty::Easy); }
    void OnClickMedium() { Start(EndlessDifficulty::Medium); }
    void OnClickHard() { Start(EndlessDifficulty::Hard); }
    void OnClickClose();

private:
    void Start(EndlessDifficulty difficulty);
};

} // namespace Game
