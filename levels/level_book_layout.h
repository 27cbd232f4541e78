// levels/level_book_layout.h: a piece or a move of the level book exactly as
// LevelBookJson::Serialize lays it out, read at sight:
//
//   {"coordinate": {"x": 1, "y": -2}, "flip": true}      {"x": 1, "y": -2}
//
// Nearly all of a book's bytes are such items, so the book reader tries them
// first: a few word compares and a digit loop each. Any other text, even one
// space more, reads nothing, and the reader's general path reads the item.
// What is read here is exactly what the general path would read: plain keys
// in order, true or false, integers of at most nine digits without a leading
// zero (so they fit in 32 bits and are never floats).
#pragma once

#include "board/piece_data.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace LevelBookLayout {

namespace detail {

// The fixed text of an item's line around its two numbers: its line break
// and its indent of eight, the item's braces and keys.
inline constexpr std::string_view PIECE_START = "\n        {\"coordinate\": {\"x\": ";
inline constexpr std::string_view MOVE_START = "\n        {\"x\": ";
inline constexpr std::string_view Y = ", \"y\": ";
inline constexpr std::string_view FLIP = "}, \"flip\": ";
inline constexpr std::string_view TRUE_END = "true}";
inline constexpr std::string_view FALSE_END = "false}";
inline constexpr std::string_view MOVE_END = "}";
inline constexpr std::size_t NUMBER_MAX = 10; // a minus and nine digits

// Whether `p` starts with `text`, compared a word at a time: once inlined
// the text is a constant and each compare a load and an immediate (a call to
// memcmp would cost more than the whole item).
template <class Word>
[[gnu::always_inline]] inline bool SameWord(const char* p, const char* text) {
    Word a, b;
    std::memcpy(&a, p, sizeof a);
    std::memcpy(&b, text, sizeof b);
    return a == b;
}

[[gnu::always_inline]] inline bool Starts(const char* p, std::string_view text) {
    const std::size_t n = text.size();
    if (n >= 8) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8)
            if (!SameWord<std::uint64_t>(p + i, text.data() + i)) return false;
        // The rest as the last eight bytes, overlapping the words before.
        return i == n || SameWord<std::uint64_t>(p + n - 8, text.data() + n - 8);
    }
    if (n >= 4)
        return SameWord<std::uint32_t>(p, text.data()) &&
               SameWord<std::uint32_t>(p + n - 4, text.data() + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != text[i]) return false;
    return true;
}

// Takes `text` if `p` starts with it.
[[gnu::always_inline]] inline bool Take(const char*& p, std::string_view text) {
    if (!Starts(p, text)) return false;
    p += text.size();
    return true;
}

[[gnu::always_inline]] inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An optional minus and one to nine digits. A leading zero ends the number
// after it, and a tenth digit is left unread: both then fail the text that
// must follow, so the item goes to the general path.
[[gnu::always_inline]] inline bool Int(const char*& p, int& value) {
    const char* q = p;
    const bool negative = *q == '-';
    q += negative;
    if (!IsDigit(*q)) return false;
    int v = *q++ - '0';
    if (v != 0)
        for (int digits = 1; digits < 9 && IsDigit(*q); ++digits)
            v = v * 10 + (*q++ - '0');
    value = negative ? -v : v;
    p = q;
    return true;
}

} // namespace detail

// The longest line of each kind in bytes: the reader only tries an item when
// that much text is left, so nothing here checks the end of the text.
inline constexpr std::size_t PIECE_MAX = detail::PIECE_START.size() + detail::NUMBER_MAX +
                                         detail::Y.size() + detail::NUMBER_MAX +
                                         detail::FLIP.size() + detail::FALSE_END.size();
inline constexpr std::size_t MOVE_MAX = detail::MOVE_START.size() + detail::NUMBER_MAX +
                                        detail::Y.size() + detail::NUMBER_MAX +
                                        detail::MOVE_END.size();

// Each reads the item's line at `p` (its line break, its indent and the item)
// into the item and moves `p` past it, or returns false and leaves both as
// they were. Inlined: the item then stays in registers on its way to its list.
[[gnu::always_inline]] inline bool Piece(const char*& p, PieceData& piece) {
    using namespace detail;
    const char* q = p;
    int x = 0, y = 0;
    if (!Take(q, PIECE_START) || !Int(q, x) || !Take(q, Y) || !Int(q, y) || !Take(q, FLIP))
        return false;
    bool flip = true;
    if (!Take(q, TRUE_END)) {
        if (!Take(q, FALSE_END)) return false;
        flip = false;
    }
    piece = {{x, y}, flip};
    p = q;
    return true;
}

[[gnu::always_inline]] inline bool Move(const char*& p, engine::Vector2Int& move) {
    using namespace detail;
    const char* q = p;
    int x = 0, y = 0;
    if (!Take(q, MOVE_START) || !Int(q, x) || !Take(q, Y) || !Int(q, y) || !Take(q, MOVE_END))
        return false;
    move = {x, y};
    p = q;
    return true;
}

} // namespace LevelBookLayout
