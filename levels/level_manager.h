// levels/level_manager.h: Game::LevelManager runs one level at a time in the
// play scene: it loads a level onto the board, turns the board's report of a
// solved level into a star rating, records it in the progress store and tells
// the screens through its static events.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "levels/game_type.h"
#include "levels/i_level.h"

class GameBoard;

namespace Game {

class Player;

class LevelManager : public engine::Component {
public:
    enum class State { None = 0, Playing = 1, GameOver = 2 };
    static constexpr int MAX_CONTINUE_COUNT = 1;

    static LevelManager* Instance();
    static engine::Event<const std::shared_ptr<ILevel>&>& LevelLoaded();
    static engine::Event<const std::shared_ptr<ILevel>&, bool>& LevelResulted();
    static engine::Event<int>& ScoreChanged();

    // Loads level `lvl` onto the board. A number that is not in the book is
    // refused with an error line, and the current level stays.
    void LoadLevel(int lvl);
    static int GetStars(int move, int minMove);
    void ContinueTheGame();

    ::Game::Player* Player() const { return _player.Get(); }
    ::GameBoard* GameBoard() const { return _gameBoard.Get(); }
    int Score() const { return _score; }
    bool BestScoreArchived() const;
    bool AbleToContinue() const { return ContinueCount < MAX_CONTINUE_COUNT; }
    ::GameType GameType() const { return _gameType; }
    const std::optional<int>& RewardedStar() const { return _rewardedStar; }
    State CurrentState() const { return _currentState; }
    const std::shared_ptr<ILevel>& Level() const { return _level; }
    // Why no level could be put on the board at start, in the player's
    // words; none once a level is loaded.
    const std::optional<std::string>& StartProblem() const { return _startProblem; }
    int ContinueCount = 0;

    void Dump(nlohmann::json& entry) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Problem {
        std::string log;       // the real cause, for the error log
        std::string forPlayer; // what the player is told
    };
    std::optional<Problem> FindStartProblem(int lvl) const;
    // Why level `lvl` (`level`, as the book gives it) cannot go on the board.
    std::optional<Problem> LoadProblem(int lvl, const std::shared_ptr<ILevel>& level) const;
    void SetScore(int score);
    void GameBoardOnGameResulted(bool success);
    static void AnalyticsEventLevelStart(int lvl);
    static void AnalyticsEventLevelComplete(int lvl);

    engine::Ref<::Game::Player> _player;
    engine::Ref<::GameBoard> _gameBoard;
    int _score = 0;
    ::GameType _gameType = ::GameType::Normal;
    std::optional<int> _rewardedStar;
    State _currentState = State::None;
    std::shared_ptr<ILevel> _level;
    std::optional<std::string> _startProblem;

    template <class>
    friend struct engine::SceneFields;
};

} // namespace Game
