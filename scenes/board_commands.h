// scenes/board_commands.h: the runner's board commands:
//   tap-tile X Y   taps the centre of board tile (X, Y) of the scene's board,
//                  through the same pointer path as `tap`
#pragma once

namespace scenes {

void RegisterBoardCommands();

} // namespace scenes
