// levels/levels.h: Levels, the level book: every level record of the game,
// loaded once per run under DEFAULT_NAME. Records are held by value; a record
// handed out is a copy sharing its lists with the stored one.
#pragma once

#include "levels/level.h"

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Levels {
public:
    static constexpr std::string_view DEFAULT_NAME = "Levels";

    // The records in ascending level number, records sharing a number in
    // stored order: a view into the book (no copy), valid while the book is
    // unchanged.
    class NumberOrder {
    public:
        class iterator {
        public:
            using value_type = Level;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            const Level& operator*() const { return (*_view)[_at]; }
            const Level* operator->() const { return &**this; }
            iterator& operator++() {
                ++_at;
                return *this;
            }
            iterator operator++(int) {
                iterator was = *this;
                ++_at;
                return was;
            }
            friend bool operator==(const iterator&, const iterator&) = default;

        private:
            friend class NumberOrder;
            iterator(const NumberOrder* view, std::size_t at) : _view(view), _at(at) {}
            const NumberOrder* _view = nullptr;
            std::size_t _at = 0;
        };

        std::size_t size() const { return _book->_levels.size(); }
        bool empty() const { return size() == 0; }
        const Level& operator[](std::size_t i) const {
            return _book->_levels[_book->_order.empty() ? i : _book->_order[i]];
        }
        iterator begin() const { return {this, 0}; }
        iterator end() const { return {this, size()}; }

    private:
        friend class Levels;
        explicit NumberOrder(const Levels& book) : _book(&book) {}
        const Levels* _book;
    };

    Levels() = default;
    // A book holding `levels` in the given stored order (not sorted).
    explicit Levels(std::vector<Level> levels);

    // Every record in ascending level number; the stored list keeps its
    // order.
    NumberOrder GetEnumerator() const { return NumberOrder(*this); }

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

    // The numbers added, updated or removed since the book was read or last
    // saved: another process may have saved the book meanwhile, and a save
    // writes exactly these onto what the file holds then (the data asset's
    // merge, engine::SharedAsset).
    const std::set<int>& ChangedLevels() const { return _changed; }
    // Makes each changed number of this book the same in `other`: its record
    // there becomes this book's first record of the number, or is removed.
    void ApplyChangesTo(Levels& other) const;
    void ForgetChanges() { _changed.clear(); }
    // A save of `unsaved` failed: its changed numbers are changes again.
    void KeepChangesOf(const Levels& unsaved) {
        _changed.insert(unsaved._changed.begin(), unsaved._changed.end());
    }

    // The data asset hooks (engine::Assets::Load<Levels>(DEFAULT_NAME)): the
    // stored form of level_book_json.h. FromJsonText throws LevelBookError.
    static Levels FromJsonText(std::string_view text, const std::string& fileName);
    std::string ToJsonText() const;

    // The records in stored order, as the stored form writes them.
    const std::vector<Level>& StoredLevels() const { return _levels; }
    std::size_t Count() const { return _levels.size(); }

private:
    // Keeps _order true to _levels after a change.
    void IndexOrder();

    std::vector<Level> _levels;
    // The stored positions in number order; empty while the stored order is
    // already number order, as the game's own book and every book saved here
    // is.
    std::vector<std::size_t> _order;
    std::set<int> _changed;
};
