// levels/levels.cpp: the level book. The book holds one record per level, a
// few hundred at most, so every operation is a plain scan.
#include "levels/levels.h"

#include <algorithm>

namespace {

void SortByNumber(std::vector<Level>& levels) {
    std::stable_sort(levels.begin(), levels.end(),
                     [](const Level& a, const Level& b) { return a.LevelNo() < b.LevelNo(); });
}

} // namespace

std::vector<Level> Levels::GetEnumerator() const {
    std::vector<Level> sorted = _levels;
    SortByNumber(sorted);
    return sorted;
}

Level Levels::Item(int lvlNo) const {
    auto it = std::find_if(_levels.begin(), _levels.end(),
                           [lvlNo](const Level& level) { return level.LevelNo() == lvlNo; });
    return it != _levels.end() ? *it : Level();
}

bool Levels::HasLevel(int lvlNo) const {
    return Item(lvlNo).PieceDatas().has_value();
}

void Levels::AddOrUpdateLevel(const Level& level) {
    auto it = std::find_if(_levels.begin(), _levels.end(), [&level](const Level& stored) {
        return stored.LevelNo() == level.LevelNo();
    });
    if (it == _levels.end())
        _levels.push_back(level);
    else
        *it = level;
    SortByNumber(_levels);
    _changed.insert(level.LevelNo());
}

void Levels::RemoveLevel(int lvlNo) {
    std::erase_if(_levels, [lvlNo](const Level& level) { return level.LevelNo() == lvlNo; });
    _changed.insert(lvlNo);
}

void Levels::ApplyChangesTo(Levels& other) const {
    for (int lvlNo : _changed) {
        auto it = std::find_if(_levels.begin(), _levels.end(),
                               [lvlNo](const Level& level) { return level.LevelNo() == lvlNo; });
        // Every other record of the number goes first, so `other` ends with
        // exactly the one this book holds, as this book does.
        other.RemoveLevel(lvlNo);
        if (it != _levels.end()) other.AddOrUpdateLevel(*it);
    }
}
