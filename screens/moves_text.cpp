/*
 * Builds the moves line from the level manager's current level and board. The label polls it each
 * frame, while other code can call the static functions without a label.
 */
#include "screens/moves_text.h"

#include "board/game_board.h"
#include "engine/text/catalogue.h"
#include "levels/level_manager.h"

std::string MovesText::Line(int moves, int fewest) {
    return engine::Tr("play.moves_line", {{"moves", moves}, {"fewest", fewest}});
}

std::string MovesText::Line() {
    Game::LevelManager* manager = Game::LevelManager::Instance();
    if (!manager || !manager->Level() || !manager->GameBoard()) return {};
    const auto& moves = manager->Level()->Moves();
    // A level without stored moves reports 0 as its fewest.
    return Line(manager->GameBoard()->TouchCount, moves ? static_cast<int>(moves->size()) : 0);
}

void MovesText::Awake() {
    _text = GetComponent<engine::Text>();
}

void MovesText::LateUpdate() {
    if (_text) _text->SetText(Line());
}
