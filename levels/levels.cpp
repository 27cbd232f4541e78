// levels/levels.cpp: the level book. The book holds one record per level, a
// few hundred at most, so every operation is a plain scan.
#include "levels/levels.h"

#include <algorithm>

namespace {

bool ByNumber(const Level& a, const Level& b) {
    return a.LevelNo() < b.LevelNo();
}

void SortByNumber(std::vector<Level>& levels) {
    std::stable_sort(levels.begin(), levels.end(), ByNumber);
}

} // namespace

Levels::Levels(std::vector<Level> levels) : _levels(std::move(levels)) {
    KeepNumberOrder();
}

void Levels::KeepNumberOrder() {
    _inOrder.clear();
    if (std::is_sorted(_levels.begin(), _levels.end(), ByNumber)) return;
    _inOrder = _levels;
    SortByNumber(_inOrder);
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
    _inOrder.clear();
    _changed.insert(level.LevelNo());
}

void Levels::RemoveLevel(int lvlNo) {
    std::erase_if(_levels, [lvlNo](const Level& level) { return level.LevelNo() == lvlNo; });
    if (!_inOrder.empty()) KeepNumberOrder();
    _changed.insert(lvlNo);
}

Levels::Changes Levels::ChangesMade() const {
    Changes changes;
    for (int lvlNo : _changed) {
        auto it = std::find_if(_levels.begin(), _levels.end(),
                               [lvlNo](const Level& level) { return level.LevelNo() == lvlNo; });
        changes.emplace(lvlNo, it != _levels.end() ? std::optional<Level>(*it) : std::nullopt);
    }
    return changes;
}

void Levels::Apply(const Changes& changes) {
    for (const auto& [lvlNo, record] : changes) {
        // Every other record of the number goes first, so the book ends with
        // exactly the one recorded.
        RemoveLevel(lvlNo);
        if (record) AddOrUpdateLevel(*record);
    }
}
