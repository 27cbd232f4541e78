// levels/levels.h: Levels, the level book: every level record of the game,
// loaded once per run under DEFAULT_NAME. Records are held by value; a record
// handed out is a copy sharing its lists with the stored one.
#pragma once

#include "levels/level.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Levels {
public:
    static constexpr std::string_view DEFAULT_NAME = "Levels";

    Levels() = default;
    // A book holding `levels` in the given stored order (not sorted).
    explicit Levels(std::vector<Level> levels);

    // Every record in ascending level number, records sharing a number in
    // stored order; the stored list keeps its order. A view into the book (no
    // copy), valid while the book is unchanged.
    std::span<const Level> GetEnumerator() const { return _inOrder.empty() ? _levels : _inOrder; }

    // The first record in stored order with this number, or the empty record
    // (no lists, number 0) when there is none.
    Level Item(int lvlNo) const;
    Level operator[](int lvlNo) const { return Item(lvlNo); }

    // Whether the record found for `lvlNo` has a piece list (an empty one
    // counts, an absent one does not).
    bool HasLevel(int lvlNo) const;

    // Replaces the first record with the same number, or appends; then the
    // whole list is sorted by number (stable).
    void AddOrUpdateLevel(const Level& level);
    // Removes every record with this number.
    void RemoveLevel(int lvlNo);
    void MarkAsDirty() {}

    // What a level number becomes: its one record, or none (removed).
    using Changes = std::map<int, std::optional<Level>>;
    // The numbers added, updated or removed since the book was read or last
    // saved: another process may have saved the book meanwhile, and a save
    // makes exactly these on what the file holds then (the data asset's
    // merge, engine::SharedAsset).
    const std::set<int>& ChangedLevels() const { return _changed; }
    // The changed numbers as records: each one's first record here, or none.
    Changes ChangesMade() const;
    // Makes each number of `changes` hold exactly its record (or nothing);
    // they count as this book's changes.
    void Apply(const Changes& changes);
    void ForgetChanges() { _changed.clear(); }
    // A save of `unsaved` failed: its numbers are changes again.
    void KeepChanges(const Changes& unsaved) {
        for (const auto& [lvlNo, record] : unsaved)
            _changed.insert(lvlNo);
    }

    // The data asset hooks (engine::Assets::Load<Levels>(DEFAULT_NAME)): the
    // stored form of level_book_json.h. FromJsonText throws LevelBookError.
    static Levels FromJsonText(std::string_view text, const std::string& fileName);
    std::string ToJsonText() const;

    // The records in stored order, as the stored form writes them.
    const std::vector<Level>& StoredLevels() const { return _levels; }
    std::size_t Count() const { return _levels.size(); }

private:
    // Keeps _inOrder true to _levels after a change.
    void KeepNumberOrder();

    std::vector<Level> _levels;
    // The records sorted by number, made when the book changes; empty while
    // the stored order is already number order, as in the game's own book and
    // every book saved here.
    std::vector<Level> _inOrder;
    std::set<int> _changed;
};
