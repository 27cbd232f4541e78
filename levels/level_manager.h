// levels/level_manager.h: Game::LevelManager runs one level at a time in the
// play scene: it loads a level onto the board, turns the board's report of a
// solved level into a star rating, records it in the progress store and tells
// the screens through its static events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "levels/calendar_date.h"
#include "levels/endless_puzzle.h"
#include "levels/game_type.h"
#include "levels/i_level.h"
#include "levels/level_in_play.h"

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
    //
    // Levels from outside the book (a level code, the daily puzzle, endless
    // play) carry numbers below 1, which no book level has, so that "this
    // level" (restart, the hint's reload) and "the next one" (the next
    // button, the level complete panel) reach them through LoadLevel like any
    // other: this number reloads the outside level, the one above it goes on
    // to the next level of an endless run, or back to the book's level to
    // resume after a code or the daily puzzle; a book level's number leaves
    // outside play.
    void LoadLevel(int lvl);
    // The restart button: the board turns back to the level's start as a
    // step that undo takes back. A solved level is loaded afresh instead, and
    // a board with no touch since its start is left as it is.
    void RestartLevel();

    // The number of the level that follows the loaded one: the next number
    // the book holds, or for an outside level the number above its own (see
    // LoadLevel). None after the book's last level.
    std::optional<int> NextLevelNo() const;

    // Where the loaded level comes from.
    enum class Source { Book, Code, Daily, Endless, Draft };
    Source LevelSource() const { return _outside ? _outside->source : Source::Book; }
    // "Level 12", "Shared" (a code's level), "Daily · 3 Jan 2027",
    // "Endless · Hard 3".
    std::string LevelTitle() const;
    // The day of the daily puzzle in play; none for other levels.
    std::optional<CalendarDate> DailyDate() const;
    // The seed of the endless run in play, which replays it (the first run
    // of a game started with that --seed); none for other levels.
    std::optional<std::uint64_t> EndlessSeed() const;
    // The level in play as a level code, to pass on: its start and its
    // solution. None for a level no code can carry.
    std::optional<std::string> LevelCodeOfLevel() const;
    // Plays the level of a code, outside the book and its progress. A code
    // that cannot be read changes nothing: the message says what is wrong.
    std::optional<std::string> PlayCode(std::string_view code);
    // Plays that day's daily puzzle; its stars and the streak are kept apart
    // from the book's.
    void PlayDaily(const CalendarDate& date);
    // Starts an endless run at the difficulty, from a fresh seed.
    void PlayEndless(EndlessDifficulty difficulty);
    // The code the play scene opens with instead of the player's level (the
    // command line's --code, the phone build's ?code=); refused codes are
    // kept in LaunchRefusal for the screens to show.
    static void SetLaunchCode(std::string code);
    // The editor's draft the next play test opens, saved or not: a test
    // keeps nothing in the player's progress, and its stars are shown only.
    static void SetPlayTestDraft(std::shared_ptr<ILevel> draft);
    struct Refusal {
        std::string code;
        std::string message;
    };
    const std::optional<Refusal>& LaunchRefusal() const { return _launchRefusal; }
    static int GetStars(int move, int minMove);
    // A solve that followed a hint earns at most this many stars: the rest
    // measure the player's own solving.
    static constexpr int kHintedStars = 1;
    static int GetStars(int move, int minMove, bool hinted);
    void ContinueTheGame();

    ::Game::Player* Player() const { return _player.Get(); }
    ::GameBoard* GameBoard() const { return _gameBoard.Get(); }
    int Score() const { return _score; }
    bool BestScoreArchived() const;
    bool AbleToContinue() const { return ContinueCount < MAX_CONTINUE_COUNT; }
    ::GameType GameType() const { return _gameType; }
    const std::optional<int>& RewardedStar() const { return _rewardedStar; }
    // Whether the last solved level followed a hint.
    bool RewardedHinted() const { return _rewardedHinted; }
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
    // Why the level's stored moves cannot be trusted on a board of `cycles`
    // cycles, or none.
    static std::optional<std::string> StoredMovesFault(const ILevel& level, int cycles);
    void SetScore(int score);
    void GameBoardOnGameResulted(bool success);
    // Keeps the level in play with the progress after every change of the
    // board.
    void GameBoardOnChanged();
    // Counts a new attempt (the rating prompt asks after enough of them).
    static void CountGame();
    static void AnalyticsEventLevelStart(int lvl);
    static void AnalyticsEventLevelComplete(int lvl);

    struct Outside {
        Source source = Source::Code;
        std::shared_ptr<ILevel> level;
        CalendarDate date;
        EndlessDifficulty difficulty = EndlessDifficulty::Easy;
        std::uint64_t seed = 0;
        int index = 0;
        std::string code; // a code's level: the code it was played from
    };
    // The loaded level as it is kept (its play state included).
    LevelInPlay InPlay() const;
    // Opens the level kept from the last run; false when it cannot be played
    // any more (left for the level the player would start on).
    bool OpenKept(LevelInPlay kept);
    // Puts the kept play state on the board just set up, when it was kept for
    // this very level.
    void ResumeKept();
    bool KeepsPlay() const { return _gameType != ::GameType::Editor; }
    std::optional<LevelInPlay> _kept;
    void PlayOutside(Outside outside);
    bool LoadBookLevel(int lvl);
    void SetUpBoard();
    std::optional<Outside> _outside;
    std::optional<Refusal> _launchRefusal;

    engine::Ref<::Game::Player> _player;
    engine::Ref<::GameBoard> _gameBoard;
    int _score = 0;
    ::GameType _gameType = ::GameType::Normal;
    std::optional<int> _rewardedStar;
    bool _rewardedHinted = false;
    State _currentState = State::None;
    std::shared_ptr<ILevel> _level;
    std::optional<std::string> _startProblem;
    // The start problem of this scene, kept once a level from outside the
    // book is played.
    std::optional<std::string> _bookProblem;

    template <class>
    friend struct engine::SceneFields;
};

} // namespace Game
