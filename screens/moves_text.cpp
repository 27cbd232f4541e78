#include "screens/moves_text.h"

#include <fmt/format.h>

#include "board/game_board.h"
#include "levels/level_manager.h"

std::string MovesText::Line(int moves, int fewest) {
    return fmt::format("Moves {} \u00b7 Fewest {}", moves, fewest);
}

std::string MovesText::Line() {
    Game::LevelManager* manager = Game::LevelManager::Instance();
    if (!manager || !manager->Level() || !manager->GameBoard()) return {};
    const auto& moves = manager->Level()->Moves();
    return Line(manager->GameBoard()->TouchCount, moves ? static_cast<int>(moves->size()) : 0);
}

void MovesText::Awake() {
    _text = GetComponent<engine::Text>();
}

void MovesText::LateUpdate() {
    if (_text) _text->SetText(Line());
}
