/*
 * Copies the switch state to the board from both setters, so they work in either order.
 */
#include "levels/player.h"

#include "board/game_board.h"

namespace Game {

void Player::SetActive(bool active) {
    if (GameBoard* board = _board.Get()) board->Intractable = active;
    _active = active;
}

void Player::SetBoard(GameBoard* board) {
    if (board) board->Intractable = _active;
    _board = board;
}

} // namespace Game
