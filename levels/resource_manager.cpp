#include "levels/resource_manager.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/storage/assets.h"
#include "levels/pref_manager.h"

class ResourceManager::LevelDecorator : public ILevel {
public:
    explicit LevelDecorator(Level level) : _lvl(std::move(level)) {}

    const PieceList& PieceDatas() const override { return _lvl.PieceDatas(); }
    const MoveList& Moves() const override { return _lvl.Moves(); }
    int LevelNo() const override { return _lvl.LevelNo(); }
    int Cycles() const override { return _lvl.Cycles(); }
    bool Locked() const override {
        int lvl = LevelNo();
        return PrefManager::GetInt(GetKeyForLocked(lvl), lvl == 1 ? 0 : 1) == 1;
    }
    int Star() const override { return PrefManager::GetInt(GetKeyForStar(LevelNo()), 0); }
    bool Hinted() const override {
        return Star() > 0 && PrefManager::GetInt(GetKeyForHinted(LevelNo()), 0) == 1;
    }

private:
    const Level _lvl;
};

std::string ResourceManager::GetKeyForLocked(int lvl) {
    return fmt::format("Lock_{}", lvl);
}
std::string ResourceManager::GetKeyForStar(int lvl) {
    return fmt::format("Star_{}", lvl);
}
std::string ResourceManager::GetKeyForHinted(int lvl) {
    return fmt::format("Hinted_{}", lvl);
}

::Levels& ResourceManager::LevelsScriptable() {
    return engine::Assets::Load<::Levels>(std::string(::Levels::DEFAULT_NAME));
}

namespace {

// The book's records in ascending number, one per number: of records sharing
// a number the first stored is the level (as the editor loads it), and the
// others are ignored.
std::vector<Level> OnePerNumber(const ::Levels& book) {
    // Records sharing a number come in stored order: the first of a run is
    // the first stored.
    std::vector<Level> levels;
    for (const Level& level : book.GetEnumerator())
        if (levels.empty() || levels.back().LevelNo() != level.LevelNo()) levels.push_back(level);
    return levels;
}

} // namespace

std::vector<std::shared_ptr<ILevel>> ResourceManager::Levels() {
    std::vector<std::shared_ptr<ILevel>> levels;
    for (Level& level : OnePerNumber(LevelsScriptable()))
        levels.push_back(std::make_shared<LevelDecorator>(std::move(level)));
    return levels;
}

std::vector<std::shared_ptr<ILevel>> ResourceManager::Levels(std::size_t first, std::size_t count) {
    std::vector<Level> sorted = OnePerNumber(LevelsScriptable());
    std::vector<std::shared_ptr<ILevel>> levels;
    for (std::size_t i = first; i < sorted.size() && i - first < count; ++i)
        levels.push_back(std::make_shared<LevelDecorator>(std::move(sorted[i])));
    return levels;
}

std::size_t ResourceManager::LevelCount() {
    std::size_t ignored = 0;
    for (const auto& [lvl, records] : RepeatedLevels())
        ignored += static_cast<std::size_t>(records - 1);
    return LevelsScriptable().Count() - ignored;
}

std::map<int, int> ResourceManager::RepeatedLevels() {
    // Only the numbers matter: the book's levels are not copied.
    std::map<int, int> records;
    for (const Level& level : LevelsScriptable().StoredLevels())
        ++records[level.LevelNo()];
    std::erase_if(records, [](const auto& entry) { return entry.second == 1; });
    return records;
}

std::optional<std::size_t> ResourceManager::PositionOf(int lvl) {
    const std::vector<Level> sorted = OnePerNumber(LevelsScriptable());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i].LevelNo() == lvl) return i;
    return std::nullopt;
}

std::shared_ptr<ILevel> ResourceManager::GetLevel(int lvl) {
    // The first record stored with the number is the level.
    for (const Level& level : LevelsScriptable().StoredLevels())
        if (level.LevelNo() == lvl) return std::make_shared<LevelDecorator>(level);
    return nullptr;
}

bool ResourceManager::HasLevel(int lvl) {
    return GetLevel(lvl) != nullptr;
}

std::optional<int> ResourceManager::NextLevelNo(int lvl) {
    std::optional<int> next;
    for (const Level& level : LevelsScriptable().StoredLevels())
        if (level.LevelNo() > lvl && (!next || level.LevelNo() < *next)) next = level.LevelNo();
    return next;
}

std::optional<int> ResourceManager::PreviousLevelNo(int lvl) {
    std::optional<int> previous;
    for (const Level& level : LevelsScriptable().StoredLevels())
        if (level.LevelNo() < lvl && level.LevelNo() >= 1 &&
            (!previous || level.LevelNo() > *previous))
            previous = level.LevelNo();
    return previous;
}

int ResourceManager::TargetLevel() {
    int target = 0;
    for (const auto& level : Levels())
        if (!level->Locked()) target = level->LevelNo();
    return target;
}

void ResourceManager::CompleteLevel(int lvl, int star, bool hinted) {
    const std::optional<int> next = NextLevelNo(lvl);
    // The game beside the editor, or another game, may record a level in the
    // same moment: the total is raised from the stars stored right now.
    if (next) PrefManager::SetInt(GetKeyForLocked(*next), 0);
    // Stored numbers are whatever a file held: a star entry outside 0..3 is
    // no rating the game gave and counts as its nearest one. A file from
    // before hints were marked has no hinted entry: its ratings read as
    // earned alone, and the entry is written only when it says something,
    // so unhinted play adds no key.
    PrefManager::Apply({engine::pref::Best{.key = GetKeyForStar(lvl),
                                           .value = star,
                                           .low = 0,
                                           .high = 3,
                                           .total = "Stars",
                                           .mark = GetKeyForHinted(lvl),
                                           .marked = hinted}});
}

int ResourceManager::UnlockLevelsAfterSolvedOnes() {
    // Only the numbers matter: the book's levels are not copied.
    std::vector<int> numbers;
    for (const Level& level : LevelsScriptable().StoredLevels())
        numbers.push_back(level.LevelNo());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // Only a rating the game gives (1 to 3) shows a level was solved.
    auto isSolved = [](int lvl) {
        const int star = PrefManager::GetInt(GetKeyForStar(lvl), 0);
        return star >= 1 && star <= 3;
    };
    // (solved, locked) pairs of neighbouring numbers, looked at once without
    // the store's lock; only when there are some does a change go in.
    std::vector<std::pair<int, int>> candidates;
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        const int solved = numbers[i - 1], next = numbers[i];
        if (isSolved(solved) && PrefManager::GetInt(GetKeyForLocked(next), next == 1 ? 0 : 1) == 1)
            candidates.emplace_back(solved, next);
    }
    if (candidates.empty()) return 0;
    std::vector<engine::PreferenceRule> unlocks;
    for (const auto& [solved, next] : candidates)
        unlocks.push_back(engine::pref::SetIf{.key = GetKeyForLocked(next),
                                              .value = 0,
                                              .onlyIf = GetKeyForStar(solved),
                                              .low = 1,
                                              .high = 3});
    PrefManager::Apply(unlocks);
    return static_cast<int>(candidates.size());
}

int ResourceManager::Stars() {
    return PrefManager::GetInt("Stars", 0);
}
void ResourceManager::SetStars(int stars) {
    PrefManager::SetInt("Stars", stars);
}
int ResourceManager::Coins() {
    return PrefManager::GetInt("Coins", 0);
}
void ResourceManager::SetCoins(int coins) {
    PrefManager::SetInt("Coins", coins);
}
