// levels/resource_manager.h: ResourceManager, the way to the level book and to
// the player's progress. Every level it hands out answers Locked and Star
// from the preferences at each read ("Lock_{n}" is 1 while level n is locked;
// level 1 is open by default; "Star_{n}" is the best rating, "Hinted_{n}" 1
// while that rating came from a solve that followed a hint). Nothing is
// cached: the book is the one loaded asset, and every progress read goes to
// the store.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/i_level.h"
#include "levels/levels.h"
#include "support/singleton.h"

class ResourceManager : public Singleton<ResourceManager> {
public:
    // Every level of the book in ascending number, wrapped with its progress.
    // A number the book records more than once is the first record stored
    // under it; the later ones are ignored (RepeatedLevels names them).
    static std::vector<std::shared_ptr<ILevel>> Levels();
    // `count` levels of that list from position `first` (fewer at its end):
    // a page of a large book without wrapping every level.
    static std::vector<std::shared_ptr<ILevel>> Levels(std::size_t first, std::size_t count);
    static std::size_t LevelCount();
    // The numbers the book records more than once, each with its count of
    // records.
    static std::map<int, int> RepeatedLevels();
    // Where the level numbered `lvl` stands in that list, or none.
    static std::optional<std::size_t> PositionOf(int lvl);
    // The book itself, for editing.
    static ::Levels& LevelsScriptable();
    // The first level numbered `lvl`, or null.
    static std::shared_ptr<ILevel> GetLevel(int lvl);
    static bool HasLevel(int lvl);
    // The nearest level number above / below `lvl` that the book holds, or
    // none: a book may skip numbers, and the way on or back skips them too.
    static std::optional<int> NextLevelNo(int lvl);
    static std::optional<int> PreviousLevelNo(int lvl);
    // The highest-numbered unlocked level: the one to resume. 0 when no level
    // is unlocked (an empty book).
    static int TargetLevel();
    // Unlocks the next level the book holds, adds the improvement to the star total and keeps
    // the best result: more stars, or as many earned without a hint, so a
    // later hinted solve never lowers what the player earned alone.
    static void CompleteLevel(int lvl, int star, bool hinted = false);
    // Unlocks every level the book holds right after a level already solved:
    // a level added to the book after its predecessor was completed (new
    // levels behind the last one, or put into a gap) is open to the player
    // who got there, as it would have been had it been there all along.
    // The number of levels it unlocked.
    static int UnlockLevelsAfterSolvedOnes();

    static int Stars();
    static void SetStars(int stars);
    static int Coins();
    static void SetCoins(int coins);

private:
    static std::string GetKeyForLocked(int lvl);
    static std::string GetKeyForStar(int lvl);
    static std::string GetKeyForHinted(int lvl);

    class LevelDecorator;
};
