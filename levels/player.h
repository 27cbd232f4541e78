// levels/player.h: Game::Player, the switch through which the level manager
// lets the player touch the board or not. The board's interaction flag always
// equals the player's Active.
#pragma once

#include "engine/core/component.h"

class GameBoard;

namespace Game {

class Player : public engine::Component {
public:
    bool Active() const { return _active; }
    void SetActive(bool active);
    GameBoard* Board() const { return _board.Get(); }
    void SetBoard(GameBoard* board);

private:
    bool _active = true;
    engine::Ref<GameBoard> _board;
};

} // namespace Game
