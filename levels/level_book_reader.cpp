// levels/level_book_reader.cpp: reading the stored level book in one pass
// over its JSON text (LevelBookJson::Parse).
//
// A book of ten thousand levels is twenty megabytes of JSON that must load in
// a few tens of milliseconds however it was written. A general JSON parser
// spends several times that on its lexing alone, before a single record is
// made, even when it only raises events. So the book is read by a strict JSON
// reader that knows the book's shape: records go straight into levels as they
// are read, and any other value (an unknown field, a value of the wrong type)
// is stepped over, still checked to be JSON, at one bit a level: what the
// reader holds beyond the text and the book it builds stays the same
// however the text is made.
//
// What it refuses, and which fault it names when a text has several:
// 1. a text that is not JSON, named at the byte where reading stops, in the
//    reader's own words (json_syntax_fault.h);
// 2. a value nested deeper than MAX_DEPTH;
// 3. a field of the book given twice in one object, the first in the text
//    (a general parser would keep one of the two values without a word);
// 4. the first fault of the book itself, in the order the book is checked:
//    the top level's fields (unknown ones first, in key order; then version;
//    then the list of levels), each record in turn (unknown fields, the
//    number, the pieces, the moves), each item of a list in turn, and inside
//    an item again unknown fields first, then its fields in order.
// A later fault of a higher kind wins over an earlier one, so after a fault
// the reader still goes on to the end of the text; what it builds is dropped.
// There is one way through: each step takes the form the game writes at
// once (a key compared in place, a short number read digit by digit, one
// space after a colon) and falls back within that step for anything else,
// such as an escaped key or a long number, which costs a little more on that
// value alone.
#include "levels/json_syntax_fault.h"
#include "levels/level_book_json.h"

#include <fmt/format.h>
// Only to print a float in a message as every JSON tool of the game prints it.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// The quick path's steps are always inlined where speed is asked for; a build
// for size (the phone's) leaves that to the compiler.
#if defined(__OPTIMIZE_SIZE__)
#define QUICK inline
#else
#define QUICK [[gnu::always_inline]] inline
#endif

namespace {

using engine::Vector2Int;

// Where a value stands, as messages name it ("_levels[3]._pieceDatas[2].flip").
// A chain of frames on the stack; only a fault renders it.
struct Where {
    const Where* up = nullptr;
    std::string_view key{};
    std::size_t index = 0;
    bool item = false;

    Where Field(std::string_view name) const { return {this, name, 0, false}; }
    Where Item(std::size_t i) const { return {this, {}, i, true}; }
};

struct Step {
    std::string_view key;
    std::size_t index;
    bool item;
};

std::vector<Step> StepsTo(const Where& at) {
    std::vector<Step> steps;
    for (const Where* w = &at; w->up; w = w->up)
        steps.push_back({w->key, w->index, w->item});
    return {steps.rbegin(), steps.rend()};
}

// A field's path ("top level" for the book itself).
std::string FieldPath(const std::vector<Step>& steps) {
    if (steps.empty()) return "top level";
    std::string out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].item) {
            out += fmt::format("[{}]", steps[i].index);
        } else {
            if (i > 0) out += '.';
            out += steps[i].key;
        }
    }
    return out;
}

// The first fault of one object in the order its fields are checked: unknown
// fields first, the smallest key first; then each known field by its rank.
// Nothing is kept (nor allocated) until a fault comes.
class Faults {
public:
    void Offer(int rank, std::string_view key, std::string message) {
        if (_best && (rank > _best->rank || (rank == _best->rank && key >= _best->key))) return;
        if (!_best) _best = std::make_unique<Best>();
        *_best = {rank, std::string(key), std::move(message)};
    }
    // Hands the first fault on to `out` (the enclosing check); false if any.
    bool Pass(std::string& out) {
        if (!_best) return true;
        out = std::move(_best->message);
        return false;
    }

private:
    struct Best {
        int rank;
        std::string key, message;
    };
    std::unique_ptr<Best> _best;
};

// A JSON number as the general parser types it: a whole number without
// fraction or exponent that fits in 64 bits is unsigned (or signed when
// negative), anything else a float.
struct Number {
    enum class Kind { Unsigned, Integer, Float } kind;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double d = 0.0;
};

const char* TypeName(int c) {
    switch (c) {
    case 'n':
        return "null";
    case 't':
        return "true";
    case 'f':
        return "false";
    case '"':
        return "a string";
    case '[':
        return "a list";
    default:
        return "an object";
    }
}

// What the reader expected where a text stops being JSON.
constexpr std::string_view VALUE = "a value";
constexpr std::string_view KEY = "a key";
constexpr std::string_view KEY_OR_END = "a key or '}'";
constexpr std::string_view COLON = "':'";
constexpr std::string_view ITEMS_END = "',' or ']'";
constexpr std::string_view MEMBERS_END = "',' or '}'";

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

int HexDigit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

class Reader {
public:
    Reader(std::string_view text, std::string_view fileName)
        : _text(text), _fileName(fileName), _p(text.data()), _end(text.data() + text.size()) {}

    Levels Book() {
        // The general parser skips a byte order mark; so does the book.
        if (_text.starts_with("\xEF\xBB\xBF")) _p += 3;
        const Where top;
        std::vector<Level> levels;
        SkipSpace();
        bool ok = true;
        if (Peek() == '{') {
            ok = TopLevel(top, levels);
        } else {
            Skip(top);
            ok = Fault(top, "expected an object");
        }
        // Like the general parser, take a zero byte after the book as the end
        // of the text: a file padded with zeros after a crash still reads.
        SkipSpace();
        if (_p != _end && *_p != '\0') NotJson(_p, "the end of the text");
        if (_tooDeep)
            throw LevelBookError(fmt::format("{}: nested deeper than {} levels", _fileName,
                                             LevelBookJson::MAX_DEPTH));
        if (_repeated) throw LevelBookError(*_repeated);
        if (!ok) throw LevelBookError(_fault);
        return Levels(std::move(levels));
    }

private:
    // ---- the book's shape ----------------------------------------------------
    // Each check reads one value and returns true, or returns false with its
    // first fault's message in _fault, for the enclosing check to take at once.

    bool TopLevel(const Where& top, std::vector<Level>& levels) {
        static constexpr std::string_view fields[] = {"version", "_levels"};
        Faults faults;
        unsigned seen = Members(top, fields, faults, [&](int field) {
            if (field == 0) {
                if (!Version(top.Field(fields[0]))) faults.Offer(1, {}, std::move(_fault));
            } else if (!Records(top.Field(fields[1]), levels)) {
                faults.Offer(2, {}, std::move(_fault));
            }
        });
        if (!(seen & 2u)) faults.Offer(2, {}, Message(top, "missing field _levels"));
        return faults.Pass(_fault);
    }

    bool Version(const Where& at) {
        int version = 0;
        if (!Int(at, version)) return false;
        if (version > LevelBookJson::VERSION)
            return Fault(at, fmt::format("the book is version {}, newer than this game reads "
                                         "(up to {}); update the game to open it",
                                         version, LevelBookJson::VERSION));
        if (version < 1) return Fault(at, fmt::format("unknown version {}", version));
        return true;
    }

    bool Records(const Where& at, std::vector<Level>& levels) {
        if (Peek() != '[') {
            Skip(at);
            return Fault(at, "expected a list of levels");
        }
        ++_p;
        if (TakeIf(']')) return true;
        std::optional<std::string> first;
        std::size_t index = 0;
        do {
            const Where record = at.Item(index++);
            SkipSpace();
            bool ok = true;
            if (Peek() == '{') {
                ok = Record(record, levels);
            } else {
                Skip(record);
                ok = Fault(record, "expected an object");
            }
            if (!ok && !first) first = std::move(_fault);
        } while (TakeIf(','));
        Expect(']', ITEMS_END);
        return !first || Fault(std::move(*first));
    }

    bool Record(const Where& at, std::vector<Level>& levels) {
        // "_cycles" is optional: the book's first levels were made before a
        // level chose its board, and stand on the default one.
        static constexpr std::string_view fields[] = {"_pieceDatas", "_level", "_moves", "_cycles"};
        Faults faults;
        int number = 0;
        int cycles = ILevel::DEFAULT_CYCLES;
        PieceList pieces;
        MoveList moves;
        unsigned seen = Members(at, fields, faults, [&](int field) {
            const Where value = at.Field(fields[field]);
            if (field == 0) {
                if (!List(value, pieces, _pieces)) faults.Offer(2, {}, std::move(_fault));
            } else if (field == 1) {
                if (!Int(value, number)) faults.Offer(1, {}, std::move(_fault));
            } else if (field == 3) {
                if (!Int(value, cycles)) faults.Offer(4, {}, std::move(_fault));
            } else if (!List(value, moves, _moves)) {
                faults.Offer(3, {}, std::move(_fault));
            }
        });
        if (!(seen & 2u)) faults.Offer(1, {}, Message(at, "missing field _level"));
        levels.emplace_back(number, std::move(pieces), std::move(moves), cycles);
        return faults.Pass(_fault);
    }

    // null (an absent list) or a list of pieces or of moves. The items
    // gather in `room`, which keeps its size from list to list, so each list
    // is allocated once at its final size.
    template <class T>
    bool List(const Where& at, std::optional<std::vector<T>>& list, std::vector<T>& room) {
        if (Peek() == 'n') {
            Literal("null");
            list.reset();
            return true;
        }
        if (Peek() != '[') {
            Skip(at);
            return Fault(at, "expected a list or null");
        }
        ++_p;
        std::size_t count = 0;
        std::optional<std::string> first;
        if (!TakeIf(']')) {
            do {
                const Where itemAt = at.Item(count);
                T& item = Next(room, count);
                item = {};
                SkipSpace();
                bool ok = true;
                if constexpr (std::is_same_v<T, PieceData>)
                    ok = Piece(itemAt, item);
                else
                    ok = XY(itemAt, item);
                if (!ok && !first) first = std::move(_fault);
            } while (TakeIf(','));
            Expect(']', ITEMS_END);
        }
        list.emplace(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(count));
        return !first || Fault(std::move(*first));
    }

    // The place of the next item in `room`, which grows when full. Written
    // by index: a push_back per item, as the compiler leaves it (a call),
    // would cost more than reading the item.
    template <class T>
    QUICK T& Next(std::vector<T>& room, std::size_t& count) {
        if (count == room.size()) room.resize(2 * count + 64);
        return room[count++];
    }

    bool Piece(const Where& at, PieceData& piece) {
        static constexpr std::string_view fields[] = {"coordinate", "flip"};
        if (Peek() != '{') {
            Skip(at);
            return Fault(at, "expected an object");
        }
        Faults faults;
        unsigned seen = Members(at, fields, faults, [&](int field) {
            if (field == 0) {
                if (!XY(at.Field(fields[0]), piece.coordinate))
                    faults.Offer(1, {}, std::move(_fault));
            } else if (!Bool(at.Field(fields[1]), piece.flip)) {
                faults.Offer(2, {}, std::move(_fault));
            }
        });
        if (!(seen & 1u)) faults.Offer(1, {}, Message(at, "missing field coordinate"));
        if (!(seen & 2u)) faults.Offer(2, {}, Message(at, "missing field flip"));
        return faults.Pass(_fault);
    }

    bool XY(const Where& at, Vector2Int& v) {
        static constexpr std::string_view fields[] = {"x", "y"};
        if (Peek() != '{') {
            Skip(at);
            return Fault(at, "expected an object");
        }
        Faults faults;
        unsigned seen = Members(at, fields, faults, [&](int field) {
            if (!Int(at.Field(fields[field]), field == 0 ? v.x : v.y))
                faults.Offer(field + 1, {}, std::move(_fault));
        });
        if (!(seen & 1u)) faults.Offer(1, {}, Message(at, "missing field x"));
        if (!(seen & 2u)) faults.Offer(2, {}, Message(at, "missing field y"));
        return faults.Pass(_fault);
    }

    bool Bool(const Where& at, bool& value) {
        if (Peek() == 't') {
            Literal("true");
            value = true;
        } else if (Peek() == 'f') {
            Literal("false");
            value = false;
        } else {
            Skip(at);
            return Fault(at, "expected true or false");
        }
        return true;
    }

    // A JSON integer that fits in 32 bits. A float is refused even when whole:
    // "1.0" or "1e3" in a book means it was not written by the game.
    QUICK bool Int(const Where& at, int& value) { return ShortInt(value) || LongInt(at, value); }

    bool LongInt(const Where& at, int& value) {
        const int c = Peek();
        if (c != '-' && !IsDigit(c)) {
            const char* type = TypeName(c);
            Skip(at);
            return Fault(at, fmt::format("expected an integer, found {}", type));
        }
        const Number n = ReadNumber();
        constexpr int lowest = std::numeric_limits<int>::min();
        constexpr int highest = std::numeric_limits<int>::max();
        switch (n.kind) {
        case Number::Kind::Unsigned:
            if (n.u > static_cast<std::uint64_t>(highest))
                return Fault(at, fmt::format("{} does not fit in a 32-bit integer", n.u));
            value = static_cast<int>(n.u);
            return true;
        case Number::Kind::Integer:
            if (n.i < lowest || n.i > highest)
                return Fault(at, fmt::format("{} does not fit in a 32-bit integer", n.i));
            value = static_cast<int>(n.i);
            return true;
        case Number::Kind::Float:
            // Integers too long for 64 bits arrive here as floats.
            if (n.d == std::floor(n.d) && (n.d < lowest || n.d > highest))
                return Fault(at, fmt::format("{} does not fit in a 32-bit integer", n.d));
            return Fault(at,
                         fmt::format("expected an integer, found {}", nlohmann::json(n.d).dump()));
        }
        return true;
    }

    // The common case at speed: at most nine digits, no fraction, no exponent.
    // Anything else is left to ReadNumber.
    QUICK bool ShortInt(int& value) {
        const char* q = _p;
        const bool negative = q != _end && *q == '-';
        if (negative) ++q;
        const char* digits = q;
        int v = 0;
        while (q != _end && IsDigit(*q) && q - digits < 9)
            v = v * 10 + (*q++ - '0');
        const std::ptrdiff_t count = q - digits;
        if (count == 0 || (*digits == '0' && count > 1)) return false;
        if (q != _end && (IsDigit(*q) || *q == '.' || *q == 'e' || *q == 'E')) return false;
        value = negative ? -v : v;
        _p = q;
        return true;
    }

    // The members of the object that starts here; `read(field)` reads the
    // value of each first use of a known field. Unknown fields are faults,
    // and a repeated key is noted; both values are stepped over. Returns the
    // known fields seen, one bit each.
    template <std::size_t N, class ReadField>
    unsigned Members(const Where& at, const std::string_view (&fields)[N], Faults& faults,
                     ReadField read) {
        ++_p;
        unsigned seen = 0;
        if (TakeIf('}')) return seen;
        bool first = true;
        do {
            std::string_view key;
            const int field = FieldKey(fields, key, std::exchange(first, false));
            if (field >= 0 && !(seen & (1u << field))) {
                seen |= 1u << field;
                SkipSpace();
                read(field);
                continue;
            }
            // A field of the book given twice would lose one of its values;
            // an unknown one is a fault however often it comes.
            std::string name(key);
            if (field >= 0)
                NoteRepeated(at, name);
            else
                faults.Offer(0, name, Message(at.Field(name), "unknown field"));
            Skip(at.Field(name));
        } while (TakeIf(','));
        Expect('}', MEMBERS_END);
        return seen;
    }

    // The next member's key and its colon: the index of the field it names,
    // or -1 with the key in `key` (which the next string may overwrite).
    template <std::size_t N>
    QUICK int FieldKey(const std::string_view (&fields)[N], std::string_view& key, bool first) {
        SkipSpace();
        if (Peek() != '"') NotJson(_p, first ? KEY_OR_END : KEY);
        // A name as the game writes it, with no escape, is known at sight.
        for (std::size_t i = 0; i < N; ++i)
            if (RawKeyIs(fields[i])) {
                key = fields[i];
                _p += fields[i].size() + 2;
                Expect(':', COLON);
                return static_cast<int>(i);
            }
        key = Key(KEY);
        for (std::size_t i = 0; i < N; ++i)
            if (key == fields[i]) return static_cast<int>(i);
        return -1;
    }

    QUICK bool RawKeyIs(std::string_view name) const {
        if (static_cast<std::size_t>(_end - _p) < name.size() + 2 || _p[0] != '"' ||
            _p[name.size() + 1] != '"')
            return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (_p[i + 1] != name[i]) return false;
        return true;
    }

    std::string Message(const Where& at, std::string_view what) const {
        return fmt::format("{}: {}: {}", _fileName, FieldPath(StepsTo(at)), what);
    }

    bool Fault(const Where& at, std::string_view what) { return Fault(Message(at, what)); }
    bool Fault(std::string message) {
        _fault = std::move(message);
        return false;
    }

    void NoteRepeated(const Where& object, std::string_view key) {
        if (!_repeated)
            _repeated = fmt::format("{}: {}: the key \"{}\" appears more than once", _fileName,
                                    FieldPath(StepsTo(object)), key);
    }

    // ---- JSON ----------------------------------------------------------------

    // The text is not JSON at the token that starts at `token`, where
    // `expected` could stand.
    [[noreturn]] void NotJson(const char* token, std::string_view expected) const {
        throw LevelBookError(
            fmt::format("{}: {}", _fileName, JsonSyntaxFault::At(_text, token, expected)));
    }
    // A fault inside the string being read.
    [[noreturn]] void NotJson() const { NotJson(_token, VALUE); }

    QUICK void SkipSpace() {
        if (_p != _end && static_cast<unsigned char>(*_p) > ' ') return; // most calls
        // One space, as after a colon or a comma.
        if (_end - _p >= 2 && *_p == ' ' && static_cast<unsigned char>(_p[1]) > ' ') {
            ++_p;
            return;
        }
        SkipSpaceRun();
    }

    void SkipSpaceRun() {
        while (_p != _end && static_cast<unsigned char>(*_p) <= ' ') {
            if (*_p == ' ') {
                // Indentation comes in runs of spaces: a word at a time, and
                // the last word's spaces at once.
                constexpr std::uint64_t spaces = 0x2020202020202020ull;
                while (_end - _p >= 8) {
                    std::uint64_t word;
                    std::memcpy(&word, _p, 8);
                    if (word != spaces) {
                        _p += ZeroBytesAtStart(word ^ spaces);
                        break;
                    }
                    _p += 8;
                }
                if (_p == _end) return;
            }
            if (*_p != ' ' && *_p != '\n' && *_p != '\r' && *_p != '\t') return;
            ++_p;
        }
    }

    // How many of a word's first bytes in memory are zero.
    static int ZeroBytesAtStart(std::uint64_t difference) {
        if constexpr (std::endian::native == std::endian::little)
            return std::countr_zero(difference) / 8;
        else
            return std::countl_zero(difference) / 8;
    }

    int Peek() const { return _p != _end ? static_cast<unsigned char>(*_p) : -1; }

    QUICK bool TakeIf(char c) {
        SkipSpace();
        if (_p == _end || *_p != c) return false;
        ++_p;
        return true;
    }

    QUICK void Expect(char c, std::string_view expected) {
        if (!TakeIf(c)) NotJson(_p, expected);
    }

    void Literal(std::string_view word) {
        _token = _p;
        if (static_cast<std::size_t>(_end - _p) < word.size() ||
            std::string_view(_p, word.size()) != word)
            NotJson();
        _p += word.size();
    }

    // A member's key and its colon.
    std::string_view Key(std::string_view expected) {
        SkipSpace();
        if (Peek() != '"') NotJson(_p, expected);
        std::string_view key = String();
        Expect(':', COLON);
        return key;
    }

    // The string that starts here, unescaped. It may live in a buffer that
    // the next string overwrites.
    std::string_view String() {
        _token = _p;
        const char* start = ++_p;
        while (_p != _end) {
            const auto c = static_cast<unsigned char>(*_p);
            if (c == '"') return {start, static_cast<std::size_t>(_p++ - start)};
            if (c == '\\' || c < 0x20 || c >= 0x80) return StringWithEscapes(start);
            ++_p;
        }
        NotJson();
    }

    std::string_view StringWithEscapes(const char* start) {
        _string.assign(start, _p);
        for (;;) {
            if (_p == _end) NotJson();
            const auto c = static_cast<unsigned char>(*_p);
            if (c == '"') {
                ++_p;
                return _string;
            }
            if (c < 0x20) NotJson();
            if (c == '\\') {
                Escape();
            } else if (c < 0x80) {
                _string += static_cast<char>(c);
                ++_p;
            } else {
                Utf8Sequence();
            }
        }
    }

    void Escape() {
        ++_p;
        if (_p == _end) NotJson();
        const char c = *_p++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            _string += c;
            return;
        case 'b':
            _string += '\b';
            return;
        case 'f':
            _string += '\f';
            return;
        case 'n':
            _string += '\n';
            return;
        case 'r':
            _string += '\r';
            return;
        case 't':
            _string += '\t';
            return;
        case 'u':
            break;
        default:
            NotJson();
        }
        std::uint32_t cp = CodeUnit();
        if (cp >= 0xDC00 && cp <= 0xDFFF) NotJson();
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate must be followed by an escaped low one.
            if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') NotJson();
            _p += 2;
            std::uint32_t low = CodeUnit();
            if (low < 0xDC00 || low > 0xDFFF) NotJson();
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(_string, cp);
    }

    // The four hex digits of a \u escape.
    std::uint32_t CodeUnit() {
        if (_end - _p < 4) NotJson();
        std::uint32_t cp = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(static_cast<unsigned char>(*_p++));
            if (digit < 0) NotJson();
            cp = cp * 16 + static_cast<std::uint32_t>(digit);
        }
        return cp;
    }

    // One well-formed UTF-8 sequence, copied.
    void Utf8Sequence() {
        std::size_t bad = 0;
        const std::size_t length =
            JsonSyntaxFault::Utf8Sequence(_text, static_cast<std::size_t>(_p - _text.data()), bad);
        if (length == 0) NotJson();
        _string.append(_p, length);
        _p += length;
    }

    Number ReadNumber() {
        const char* start = _token = _p;
        const bool negative = *_p == '-';
        if (negative) ++_p;
        if (!IsDigit(Peek())) NotJson();
        const char* digits = _p;
        if (*_p == '0')
            ++_p;
        else
            while (IsDigit(Peek()))
                ++_p;
        const char* digitsEnd = _p;
        bool whole = true;
        if (Peek() == '.') {
            ++_p;
            if (!IsDigit(Peek())) NotJson();
            while (IsDigit(Peek()))
                ++_p;
            whole = false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++_p;
            if (Peek() == '+' || Peek() == '-') ++_p;
            if (!IsDigit(Peek())) NotJson();
            while (IsDigit(Peek()))
                ++_p;
            whole = false;
        }
        if (whole) {
            std::uint64_t u = 0;
            bool fits = true;
            for (const char* d = digits; d != digitsEnd && fits; ++d) {
                const auto digit = static_cast<std::uint64_t>(*d - '0');
                fits = u <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10;
                u = u * 10 + digit;
            }
            constexpr auto limit = static_cast<std::uint64_t>(1) << 63;
            if (fits && !negative) return {Number::Kind::Unsigned, u};
            if (fits && u < limit) return {Number::Kind::Integer, 0, -static_cast<std::int64_t>(u)};
            if (fits && u == limit)
                return {Number::Kind::Integer, 0, std::numeric_limits<std::int64_t>::min()};
        }
        const double d = std::strtod(std::string(start, _p).c_str(), nullptr);
        if (!std::isfinite(d))
            throw LevelBookError(fmt::format("{}: {}", _fileName,
                                             JsonSyntaxFault::NumberTooLarge(_text, start, _p)));
        return {Number::Kind::Float, 0, 0, d};
    }

    void Scalar() {
        switch (Peek()) {
        case 't':
            Literal("true");
            return;
        case 'f':
            Literal("false");
            return;
        case 'n':
            Literal("null");
            return;
        default:
            if (Peek() != '-' && !IsDigit(Peek())) NotJson(_p, VALUE);
            ReadNumber();
        }
    }

    // Steps over the value that starts here, of any depth (without
    // recursion), still checking that it is JSON and whether it nests past
    // the limit, at one bit a level. Its keys are not looked at: the game
    // reads nothing in it, so a repeat there loses nothing, and keeping them
    // would cost memory in proportion to the text.
    void Skip(const Where& at) {
        std::size_t depth = 0;
        for (const Where* w = &at; w->up; w = w->up)
            ++depth;
        std::vector<bool> open; // whether each open level is an object
        auto key = [&](std::string_view expected) {
            SkipSpace();
            if (Peek() != '"') NotJson(_p, expected);
            SkipString();
            Expect(':', COLON);
        };
        do {
            SkipSpace();
            const int c = Peek();
            if (c == '{' || c == '[') {
                ++_p;
                if (depth + open.size() >= LevelBookJson::MAX_DEPTH) _tooDeep = true;
                open.push_back(c == '{');
                if (!TakeIf(c == '{' ? '}' : ']')) {
                    if (c == '{') key(KEY_OR_END);
                    continue;
                }
                open.pop_back();
            } else if (c == '"') {
                SkipString();
            } else {
                Scalar();
            }
            // A value ended: step to the next member, or close what ends here.
            while (!open.empty()) {
                if (TakeIf(',')) {
                    if (open.back()) key(KEY);
                    break;
                }
                Expect(open.back() ? '}' : ']', open.back() ? MEMBERS_END : ITEMS_END);
                open.pop_back();
            }
        } while (!open.empty());
    }

    // Steps over the string that starts here, checked but not copied.
    void SkipString() {
        _token = _p;
        const std::size_t end =
            JsonSyntaxFault::StringEnd(_text, static_cast<std::size_t>(_p - _text.data()));
        if (end == std::string_view::npos) NotJson();
        _p = _text.data() + end + 1;
    }

    std::string_view _text;
    std::string_view _fileName;
    const char* _p;
    const char* _end;
    const char* _token = nullptr;         // where the token being read starts
    std::string _string;                  // the last string with escapes, unescaped
    std::vector<PieceData> _pieces;       // room for the piece list being read
    std::vector<Vector2Int> _moves;       // room for the move list being read
    std::optional<std::string> _repeated; // the first repeated key's message
    bool _tooDeep = false;                // a value nests past MAX_DEPTH
    std::string _fault;                   // the fault a check just returned
};

} // namespace

namespace LevelBookJson {

Levels Parse(std::string_view text, std::string_view fileName) {
    try {
        return Reader(text, fileName).Book();
    } catch (const std::bad_alloc&) {
        // The reader holds little beyond the book it builds, so only a book
        // far larger than the game's own can come here.
        throw LevelBookError(fmt::format("{}: too large for the memory the game has", fileName));
    }
}

} // namespace LevelBookJson
