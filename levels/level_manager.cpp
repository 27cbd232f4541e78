#include "levels/level_manager.h"
#include "engine/text/catalogue.h"
#include "levels/pref_manager.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/cycle_coordinates.h"
#include "board/game_board.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/device/analytics.h"
#include "engine/storage/assets.h"
#include "levels/daily_progress.h"
#include "levels/daily_puzzle.h"
#include "levels/game_manager.h"
#include "levels/level.h"
#include "levels/level_code.h"
#include "levels/level_solver.h"
#include "levels/levels.h"
#include "levels/player.h"
#include "levels/resource_manager.h"

namespace Game {

namespace {
engine::Ref<LevelManager> g_instance;
engine::Event<const std::shared_ptr<ILevel>&> g_levelLoaded;
engine::Event<const std::shared_ptr<ILevel>&, bool> g_levelResulted;
engine::Event<int> g_scoreChanged;
std::string g_launchCode;
std::shared_ptr<ILevel> g_playTestDraft;
// Endless runs started in this game: the first takes the game's seed, each
// later one the next number, so every run names a seed that replays it.
std::uint64_t g_endlessRuns = 0;
engine::ResetHook reset([] {
    g_launchCode.clear();
    g_playTestDraft.reset();
    g_endlessRuns = 0;
    g_instance.Reset();
    g_levelLoaded.Clear();
    g_levelResulted.Clear();
    g_scoreChanged.Clear();
});
// The numbers of outside levels: below 1, and apart from each other so that
// "the next one" of an endless level is the next endless level.
constexpr int kOutsideLevelNo = -1;
constexpr int kEndlessLevelNo = -1000000;

// An outside level under the number it plays with.
class NumberedLevel : public ILevel {
public:
    NumberedLevel(::Level level, int number) : _level(std::move(level)) {
        _level.SetLevelNo(number);
    }
    const PieceList& PieceDatas() const override { return _level.PieceDatas(); }
    const MoveList& Moves() const override { return _level.Moves(); }
    int LevelNo() const override { return _level.LevelNo(); }
    bool Locked() const override { return false; }
    int Star() const override { return 0; }
    int Cycles() const override { return _level.Cycles(); }

private:
    ::Level _level;
};

// Endless level `index` of the run that `seed` picks, under its number.
std::shared_ptr<ILevel> EndlessLevel(EndlessDifficulty difficulty, std::uint64_t seed, int index) {
    // Adding the index to the base makes LevelNo() + 1 the number of the run's next level, which
    // LoadLevel relies on.
    return std::make_shared<NumberedLevel>(EndlessPuzzle::Make(difficulty, seed, index),
                                           kEndlessLevelNo + index);
}
} // namespace

LevelManager* LevelManager::Instance() {
    return g_instance.Get();
}
engine::Event<const std::shared_ptr<ILevel>&>& LevelManager::LevelLoaded() {
    return g_levelLoaded;
}
engine::Event<const std::shared_ptr<ILevel>&, bool>& LevelManager::LevelResulted() {
    return g_levelResulted;
}
engine::Event<int>& LevelManager::ScoreChanged() {
    return g_scoreChanged;
}

void LevelManager::Awake() {
    g_instance = this;
    if (_player) _player->SetBoard(_gameBoard.Get());
    _gameType = MyGame::GameManager::LoadGameDetails().GameType;
    // Read before the first load, which keeps its own level in play.
    if (KeepsPlay()) _kept = LevelInPlay::Kept();
    if (_gameType != ::GameType::Editor && !g_launchCode.empty()) {
        const std::string code = std::exchange(g_launchCode, {});
        auto refused = PlayCode(code);
        if (!refused) return;
        engine::Log::Error(fmt::format("The level code {} can't be played: {}", code, *refused));
        _launchRefusal = Refusal{code, *refused};
    }
    for (const auto& [repeated, records] : ResourceManager::RepeatedLevels())
        engine::Log::Error(fmt::format("The level book holds {} records of level {}: the first "
                                       "is played, the {} ignored",
                                       records, repeated, records == 2 ? "second" : "others"));
    if (const int opened = ResourceManager::UnlockLevelsAfterSolvedOnes())
        engine::Log::Debug(
            fmt::format("Unlocked {} level{} after solved ones", opened, opened == 1 ? "" : "s"));
    // The editor's draft, saved or not, is what a play test opens.
    if (_gameType == ::GameType::Editor && g_playTestDraft) {
        Outside outside;
        outside.source = Source::Draft;
        outside.level = std::exchange(g_playTestDraft, nullptr);
        PlayOutside(std::move(outside));
        return;
    }
    const int lvl = _gameType == ::GameType::Editor ? MyGame::GameManager::LoadGameDetails().Level
                                                    : ResourceManager::TargetLevel();
    if (std::optional<Problem> problem = FindStartProblem(lvl)) {
        // Nothing to put on the board: say why, in the log and to the player.
        engine::Log::Error(problem->log);
        _startProblem = _bookProblem = problem->forPlayer;
        // A daily puzzle, endless run or code the player was in the middle
        // of needs no book: it goes on, and the card waits behind it.
        if (_kept) OpenKept(*_kept);
        return;
    }
    if (_kept && OpenKept(*_kept)) return;
    // The level itself is checked as it loads; a damaged one is logged there.
    if (!LoadBookLevel(lvl))
        _startProblem = _bookProblem = engine::Tr("start.problem.damaged_level", {{"level", lvl}});
}

std::optional<LevelManager::Problem> LevelManager::FindStartProblem(int lvl) const {
    const std::string book(::Levels::DEFAULT_NAME);
    ResourceManager::LevelsScriptable();
    if (engine::Assets::IsDamaged(book)) {
        const std::string reason = engine::Assets::DamageReason(book);
        const bool newer = reason.find("newer") != std::string::npos;
        return Problem{"No level can be started: the level book could not be read: " + reason,
                       engine::Tr(newer ? "start.problem.newer_book" : "start.problem.unreadable")};
    }
    if (ResourceManager::LevelCount() == 0)
        return Problem{"No level can be started: the level book has no levels",
                       engine::Tr("start.problem.no_levels")};
    // Level 1 is open by default: a book without it has no way in, whatever
    // the progress says, and the fault is the book's.
    if (lvl == 0 && _gameType != ::GameType::Editor && !ResourceManager::HasLevel(1))
        return Problem{fmt::format("No level can be started: the level book has no level 1 (its "
                                   "first is level {})",
                                   ResourceManager::NextLevelNo(1).value_or(0)),
                       engine::Tr("start.problem.no_level_one")};
    if (lvl == 0 && _gameType != ::GameType::Editor)
        return Problem{"No level can be started: every level of the book is locked (the saved "
                       "progress may be damaged)",
                       engine::Tr("start.problem.all_locked")};
    return std::nullopt;
}

std::optional<LevelManager::Problem>
LevelManager::LoadProblem(int lvl, const std::shared_ptr<ILevel>& level) const {
    if (!level || !level->PieceDatas()) {
        const char* missing = level                                ? "pieces for it"
                              : ResourceManager::LevelCount() == 0 ? "levels at all"
                                                                   : "level with that number";
        return Problem{
            fmt::format("Level {} can't be loaded: the level book has no {}", lvl, missing), {}};
    }
    const int cycles = level->Cycles();
    if (cycles < ILevel::MIN_CYCLES || cycles > ILevel::MAX_CYCLES)
        return Problem{fmt::format("Level {} can't be loaded: its board of {} rings is not one "
                                   "of the game's ({} to {})",
                                   lvl, cycles, ILevel::MIN_CYCLES, ILevel::MAX_CYCLES),
                       {}};
    for (const PieceData& piece : *level->PieceDatas())
        if (!CycleCoordinates::IsOnBoard({piece.coordinate.x, piece.coordinate.y}, cycles))
            return Problem{fmt::format("Level {} can't be loaded: its piece at ({}, {}) lies off "
                                       "the board",
                                       lvl, piece.coordinate.x, piece.coordinate.y),
                           {}};
    // A play test from the editor opens the design as the book holds it: the
    // editor itself says what is wrong with its solution.
    if (_gameType == ::GameType::Editor) return std::nullopt;
    if (std::optional<std::string> fault = StoredMovesFault(*level, cycles))
        return Problem{fmt::format("Level {} can't be loaded: {}", lvl, *fault), {}};
    return std::nullopt;
}

// The hint and the stars go by the stored moves, so a level whose moves do
// not solve it would lead the player astray: it is refused like a damaged
// one. A level stored without moves (a design not yet scrambled) has no
// hint to mislead and plays.
std::optional<std::string> LevelManager::StoredMovesFault(const ILevel& level, int cycles) {
    if (!level.Moves()) return std::nullopt;
    const PieceList& pieces = level.PieceDatas();
    for (const engine::Vector2Int move : *level.Moves()) {
        const bool onPiece = std::any_of(pieces->begin(), pieces->end(), [&](const PieceData& p) {
            return p.coordinate.x == move.x && p.coordinate.y == move.y;
        });
        if (!CycleCoordinates::IsOnBoard({move.x, move.y}, cycles))
            return fmt::format("its stored move at ({}, {}) lies off the board", move.x, move.y);
        if (!onPiece)
            return fmt::format("its stored move at ({}, {}) touches no piece", move.x, move.y);
    }
    try {
        if (LevelSolver::IsUniform(LevelSolver::Play(*pieces, *level.Moves(), cycles)))
            return std::nullopt;
        return std::string("its stored moves do not solve it");
    } catch (const engine::InvalidArgumentError&) {
        return std::string("two of its pieces share a tile");
    }
}

// Only Awake reads the code, so it has to be set before the play scene's manager wakes.
void LevelManager::SetLaunchCode(std::string code) {
    g_launchCode = std::move(code);
}

void LevelManager::SetPlayTestDraft(std::shared_ptr<ILevel> draft) {
    g_playTestDraft = std::move(draft);
}

void LevelManager::OnEnable() {
    if (!_gameBoard) return;
    _gameBoard->GameResulted.Subscribe(this, &LevelManager::GameBoardOnGameResulted);
    _gameBoard->Changed.Subscribe(this, &LevelManager::GameBoardOnChanged);
}

void LevelManager::OnDisable() {
    if (!_gameBoard) return;
    _gameBoard->GameResulted.Unsubscribe(this, &LevelManager::GameBoardOnGameResulted);
    _gameBoard->Changed.Unsubscribe(this, &LevelManager::GameBoardOnChanged);
}

void LevelManager::LoadLevel(int lvl) {
    if (_outside && _level) {
        if (lvl == _level->LevelNo()) {
            SetUpBoard();
            return;
        }
        if (lvl == _level->LevelNo() + 1) {
            if (_outside->source == Source::Endless) {
                Outside next = *_outside;
                ++next.index;
                next.level = EndlessLevel(next.difficulty, next.seed, next.index);
                PlayOutside(std::move(next));
                return;
            }
            // Back from the daily puzzle or a code to a book that had no
            // level to give at start: the card that said so, and its ways
            // to play, rather than the finished level left standing.
            if (!LoadBookLevel(ResourceManager::TargetLevel()) && _bookProblem) {
                _outside.reset();
                _level.reset();
                _gameBoard->ResetBoard();
                if (_player) _player->SetActive(false);
                _currentState = State::None;
                _startProblem = _bookProblem;
            }
            return;
        }
    }
    LoadBookLevel(lvl);
}

bool LevelManager::LoadBookLevel(int lvl) {
    std::shared_ptr<ILevel> level = ResourceManager::GetLevel(lvl);
    // Only a damaged or gapped book gets here; keep playing what is loaded
    // rather than putting an empty or half-built board up.
    if (std::optional<Problem> problem = LoadProblem(lvl, level)) {
        engine::Log::Error(problem->log);
        return false;
    }
    // State changes only from here on, after the level passed its check, so a refusal leaves the
    // loaded level and any outside run as they were.
    _startProblem.reset();
    _outside.reset();
    _level = level;
    // Restarting a book level comes through here too and sends the event again; outside levels
    // send none.
    AnalyticsEventLevelStart(lvl);
    SetUpBoard();
    return true;
}

void LevelManager::SetUpBoard() {
    _gameBoard->ResetBoard();
    _gameBoard->Resize(_level->Cycles());
    _gameBoard->Setup(*_level->PieceDatas());
    _currentState = State::Playing;
    if (_gameType != ::GameType::Editor) CountGame();
    ResumeKept();
    if (KeepsPlay()) LevelInPlay::Keep(InPlay());
    if (_player) _player->SetActive(true);
    g_levelLoaded.Raise(_level);
}

void LevelManager::CountGame() {
    // The count stops at the largest value the store holds rather than wrap;
    // another process counting its own game meanwhile is counted too.
    PrefManager::Apply({engine::pref::Add{.key = "TOTAL_GAME_COUNT", .amount = 1}});
}

void LevelManager::RestartLevel() {
    if (!_level || !_gameBoard) return;
    if (_gameBoard->Result()) {
        LoadLevel(_level->LevelNo());
        return;
    }
    if (!_gameBoard->Restart()) return;
    // A new attempt, as a load is, though the old one can still be undone
    // (a play test counts none: it is the designer's, not the player's).
    if (_gameType != ::GameType::Editor) CountGame();
    if (!_outside) AnalyticsEventLevelStart(_level->LevelNo());
}

LevelInPlay LevelManager::InPlay() const {
    LevelInPlay play;
    switch (LevelSource()) {
    case Source::Book:
        play.source = LevelInPlay::Source::Book;
        play.level = _level->LevelNo();
        break;
    case Source::Code:
        play.source = LevelInPlay::Source::Code;
        play.code = _outside->code;
        break;
    case Source::Daily:
        play.source = LevelInPlay::Source::Daily;
        play.date = _outside->date.ToString();
        break;
    case Source::Endless:
        play.source = LevelInPlay::Source::Endless;
        play.difficulty = static_cast<int>(_outside->difficulty);
        play.seed = _outside->seed;
        play.index = _outside->index;
        break;
    case Source::Draft:
        // A play test is never kept (see KeepsPlay).
        break;
    }
    if (_level->PieceDatas()) play.pieces = LevelInPlay::Fingerprint(*_level->PieceDatas());
    if (_gameBoard) play.history = _gameBoard->History();
    return play;
}

bool LevelManager::OpenKept(LevelInPlay kept) {
    switch (kept.source) {
    case LevelInPlay::Source::Book: {
        const std::shared_ptr<ILevel> level = ResourceManager::GetLevel(kept.level);
        if (level && !level->Locked() && !LoadProblem(kept.level, level))
            return LoadBookLevel(kept.level);
        break;
    }
    case LevelInPlay::Source::Code:
        if (!PlayCode(kept.code)) return true;
        break;
    case LevelInPlay::Source::Daily:
        if (const std::optional<CalendarDate> date = CalendarDate::Parse(kept.date)) {
            PlayDaily(*date);
            return true;
        }
        break;
    case LevelInPlay::Source::Endless:
        if (kept.difficulty <= static_cast<int>(EndlessDifficulty::Hard)) {
            Outside outside;
            outside.source = Source::Endless;
            outside.difficulty = static_cast<EndlessDifficulty>(kept.difficulty);
            outside.seed = kept.seed;
            outside.index = kept.index;
            outside.level = EndlessLevel(outside.difficulty, outside.seed, outside.index);
            PlayOutside(std::move(outside));
            return true;
        }
        break;
    }
    engine::Log::Debug("The level in play last time can't be played now; the game starts on the "
                       "player's level");
    _kept.reset();
    return false;
}

void LevelManager::ResumeKept() {
    const std::optional<LevelInPlay> kept = std::exchange(_kept, std::nullopt);
    if (!kept || !KeepsPlay()) return;
    LevelInPlay here = InPlay();
    here.history = kept->history;
    // Another level (a code given at launch), or this level as it was before
    // its record changed: nothing of the old play fits it.
    if (here != *kept) {
        here.pieces = kept->pieces;
        if (here == *kept)
            engine::Log::Debug(
                fmt::format("{} has changed since it was played: it starts afresh", LevelTitle()));
        return;
    }
    // A position with every piece on one side was solved; it starts afresh.
    const std::vector<bool>& sides = kept->history.now.sides;
    if (!sides.empty() &&
        std::all_of(sides.begin(), sides.end(), [&](bool side) { return side == sides.front(); }))
        return;
    try {
        _gameBoard->Restore(kept->history);
    } catch (const engine::InvalidArgumentError&) {
        engine::Log::Error(fmt::format("The level in play could not be resumed: its saved state "
                                       "does not fit {}; it starts afresh and the progress is kept",
                                       LevelTitle()));
    }
}

void LevelManager::GameBoardOnChanged() {
    // A solved level is not kept: the next start begins a fresh one.
    if (!KeepsPlay() || !_level || !_gameBoard || _gameBoard->Result()) return;
    LevelInPlay::Keep(InPlay());
}

void LevelManager::PlayOutside(Outside outside) {
    _startProblem.reset();
    // The level is copied out before the move below, which would leave outside.level null.
    _level = outside.level;
    _outside = std::move(outside);
    SetUpBoard();
}

std::optional<std::string> LevelManager::PlayCode(std::string_view code) {
    try {
        Outside outside;
        outside.source = Source::Code;
        outside.level = std::make_shared<NumberedLevel>(LevelCode::Decode(code), kOutsideLevelNo);
        outside.code = std::string(code);
        PlayOutside(std::move(outside));
        return std::nullopt;
    } catch (const LevelCodeError& e) {
        return std::string(e.what());
    }
}

void LevelManager::PlayDaily(const CalendarDate& date) {
    Outside outside;
    outside.source = Source::Daily;
    // The date is kept with the level so that the result is recorded for the puzzle's own day,
    // even when it is solved after midnight.
    outside.date = date;
    outside.level = std::make_shared<NumberedLevel>(DailyPuzzle::ForDate(date), kOutsideLevelNo);
    PlayOutside(std::move(outside));
}

void LevelManager::PlayEndless(EndlessDifficulty difficulty) {
    Outside outside;
    outside.source = Source::Endless;
    outside.difficulty = difficulty;
    // The game's seed picks the first run, so a game started with the seed
    // the run shows (--seed, ?seed=) replays it.
    outside.seed = std::uint64_t{engine::Random::StartSeed()} + g_endlessRuns++;
    outside.level = EndlessLevel(difficulty, outside.seed, 0);
    PlayOutside(std::move(outside));
}

std::optional<int> LevelManager::NextLevelNo() const {
    if (!_level) return std::nullopt;
    // A play test of a draft has no level after it.
    if (_outside) {
        if (_outside->source == Source::Draft) return std::nullopt;
        return _level->LevelNo() + 1;
    }
    return ResourceManager::NextLevelNo(_level->LevelNo());
}

std::string LevelManager::LevelTitle() const {
    switch (LevelSource()) {
    case Source::Code:
        return engine::Tr("play.shared");
    case Source::Daily:
        return engine::Tr("play.daily_title", {{"date", _outside->date.DayMonthYear()}});
    case Source::Endless: {
        const std::string band =
            engine::Tr(fmt::format("endless.band.{}", EndlessPuzzle::NameOf(_outside->difficulty)));
        return engine::Tr("play.endless_title", {{"band", band}, {"number", _outside->index + 1}});
    }
    case Source::Draft:
        return _level->LevelNo() > 0
                   ? engine::Tr("play.draft_title", {{"level", _level->LevelNo()}})
                   : engine::Tr("play.draft");
    case Source::Book:
        break;
    }
    return engine::Tr("play.level", {{"level", _level ? _level->LevelNo() : 0}});
}

std::optional<CalendarDate> LevelManager::DailyDate() const {
    if (LevelSource() != Source::Daily) return std::nullopt;
    return _outside->date;
}

std::optional<std::uint64_t> LevelManager::EndlessSeed() const {
    if (LevelSource() != Source::Endless) return std::nullopt;
    return _outside->seed;
}

std::optional<std::string> LevelManager::LevelCodeOfLevel() const {
    if (!_level || !_level->PieceDatas()) return std::nullopt;
    try {
        return LevelCode::Encode(*_level);
    } catch (const LevelCodeError&) {
        // A stored solution that does not solve (a level still being made in
        // the editor) still lets the level itself be passed on, with the
        // solver's.
    }
    try {
        const auto& pieces = *_level->PieceDatas();
        const LevelSolution solved = LevelSolver::Solve(pieces, _level->Cycles());
        return LevelCode::Encode(::Level(0, pieces, solved.moves, _level->Cycles()));
    } catch (const std::exception& e) {
        engine::Log::Debug(fmt::format("{} has no level code: {}", LevelTitle(), e.what()));
        return std::nullopt;
    }
}

void LevelManager::GameBoardOnGameResulted(bool success) {
    engine::Log::Debug(fmt::format("Game Result:{}", success ? "True" : "False"));
    if (_player) _player->SetActive(false);
    if (success) {
        const int move = _gameBoard->TouchCount;
        const int minMove = _level->Moves() ? static_cast<int>(_level->Moves()->size()) : 0;
        const bool hinted = _gameBoard->Hinted;
        const int stars = GetStars(move, minMove, hinted);
        _rewardedStar = stars;
        _rewardedHinted = hinted;
        if (KeepsPlay()) LevelInPlay::Forget();
        // Outside levels keep nothing in the book's progress: a code's stars
        // are shown only, the daily puzzle has its own record.
        // A play test from the editor keeps nothing either: its stars and
        // the level it would unlock live only for the test.
        if (!_outside && _gameType != ::GameType::Editor) {
            ResourceManager::CompleteLevel(_level->LevelNo(), stars, hinted);
            AnalyticsEventLevelComplete(_level->LevelNo());
        } else if (_outside->source == Source::Daily) {
            DailyProgress::Complete(_outside->date, stars);
        }
    } else {
        _currentState = State::GameOver;
    }
    g_levelResulted.Raise(_level, success);
}

// Rates by the touches beyond the shortest solution, with a wider margin for longer levels. Up to
// 3 moves, each extra touch costs a star: with minMove 3, 4 touches give 2 stars and 5 or more
// give 1.
int LevelManager::GetStars(int move, int minMove) {
    int d = move - minMove;
    if (minMove <= 3) return std::clamp(3 - d, 1, 3);
    if (minMove <= 5) {
        // Single precision throughout, as the ratings were tuned with it.
        float rating = 3.f + static_cast<float>(d) * -0.5f;
        // The cast drops the fraction: 1 extra touch gives 2.5 and so 2 stars, 2 extra also give
        // 2, and 3 or more give 1.
        return static_cast<int>(std::clamp(rating, 1.f, 3.f));
    }
    // One extra touch is forgiven on long levels; the formula below would make it 2.7, cut to 2
    // stars. From there 2 or 3 extra touches (2.4, 2.1) give 2 stars and 4 (1.8) gives 1.
    if (d < 2) return 3;
    float rating = 3.f + static_cast<float>(d) * -0.3f;
    return static_cast<int>(std::clamp(rating, 1.f, 3.f));
}

int LevelManager::GetStars(int move, int minMove, bool hinted) {
    const int stars = GetStars(move, minMove);
    return hinted ? std::min(stars, kHintedStars) : stars;
}

void LevelManager::ContinueTheGame() {
    // Only counts the continue, up to the limit that AbleToContinue tests; board and state stay as
    // they are.
    if (ContinueCount < MAX_CONTINUE_COUNT) ++ContinueCount;
}

bool LevelManager::BestScoreArchived() const {
    // Equalling the best score counts as well as passing it.
    return _score >= MyGame::GameManager::BEST_SCORE();
}

void LevelManager::SetScore(int score) {
    _score = score;
    g_scoreChanged.Raise(score);
}

void LevelManager::AnalyticsEventLevelStart(int lvl) {
    engine::Analytics::CustomEvent("level_start", {{"level_index", lvl}});
}

void LevelManager::AnalyticsEventLevelComplete(int lvl) {
    engine::Analytics::CustomEvent("level_complete", {{"level_index", lvl}});
}

void LevelManager::Dump(nlohmann::json& entry) const {
    nlohmann::json level;
    level["no"] = _level ? _level->LevelNo() : 0;
    nlohmann::json moves = nlohmann::json::array();
    if (_level && _level->Moves())
        for (const auto& m : *_level->Moves())
            moves.push_back({m.x, m.y});
    level["moves"] = moves;
    static constexpr const char* kSources[] = {"book", "code", "daily", "endless", "draft"};
    level["source"] = kSources[static_cast<int>(LevelSource())];
    level["title"] = LevelTitle();
    if (auto seed = EndlessSeed()) level["seed"] = *seed;
    if (auto date = DailyDate()) level["date"] = date->ToString();
    if (_launchRefusal) level["refused"] = _launchRefusal->message;
    entry["level"] = level;
    if (_rewardedStar) entry["rewarded"] = {{"stars", *_rewardedStar}, {"hinted", _rewardedHinted}};
    if (_startProblem) entry["startProblem"] = *_startProblem;
}

} // namespace Game
