// tests/levels/level_book_reference.h: the level book as a general JSON
// parser reads it, into a tree first and then checked field by field. Slow,
// and plain to read: the reference that the game's own one-pass reader
// (LevelBookJson::Parse) is held to, text by text, in the damaged-book test
// and by the fuzzer. For every text both give the same book or the same
// message. Where a text is not JSON the two agree on the place, to the byte,
// and each words the reason itself (Comparable drops it).
#pragma once

#include "levels/level_book_json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace LevelBookReference {

using nlohmann::json;

// Finds the first field of the book that one of its objects gives twice, and
// nesting past the limit. The general parser keeps the last of two equal keys
// without a word, so a book with two "_levels" lists or a record with two
// "_level" numbers would silently lose one of them; this pass walks the same
// text as a stream of events. Keys are looked at only in the book's own
// objects (the top level, records, pieces, coordinates, moves) and only for
// the fields those have: anything else is refused as an unknown field or a
// value of the wrong type, and a repeat there loses nothing.
class RepeatedKeyFinder : public nlohmann::json_sax<json> {
public:
    // Where the repeated key stands ("_levels[3]", or "top level") and the key.
    bool repeated = false;
    std::string repeatedAt, repeatedKey;
    bool tooDeep = false;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Value(), Open(true); }
    bool start_array(std::size_t) override { return Value(), Open(false); }
    bool end_object() override { return _stack.pop_back(), true; }
    bool end_array() override { return _stack.pop_back(), true; }
    bool key(string_t& name) override {
        Frame& object = _stack.back();
        object.key = name;
        const auto& fields = Fields(object.kind);
        if (std::find(fields.begin(), fields.end(), name) == fields.end()) return true;
        if (object.keys.insert(name).second || repeated) return true;
        repeated = true;
        repeatedKey = name;
        repeatedAt = PathOfTop();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // What a container is to the book.
    enum class Kind { Top, Records, Record, Pieces, Piece, Moves, XY, Other };

    struct Frame {
        bool object;
        Kind kind;
        std::set<std::string> keys{};
        std::string key{};
        std::size_t count = 0, index = 0;
    };

    static const std::vector<std::string>& Fields(Kind kind) {
        static const std::vector<std::string> top{"version", "_levels"},
            record{"_pieceDatas", "_level", "_moves"}, piece{"coordinate", "flip"}, xy{"x", "y"},
            none{};
        switch (kind) {
        case Kind::Top:
            return top;
        case Kind::Record:
            return record;
        case Kind::Piece:
            return piece;
        case Kind::XY:
            return xy;
        default:
            return none;
        }
    }

    // The kind of a container that opens here.
    Kind KindOfNext(bool object) const {
        if (_stack.empty()) return object ? Kind::Top : Kind::Other;
        const Frame& up = _stack.back();
        if (!up.object) {
            if (!object) return Kind::Other;
            return up.kind == Kind::Records  ? Kind::Record
                   : up.kind == Kind::Pieces ? Kind::Piece
                   : up.kind == Kind::Moves  ? Kind::XY
                                             : Kind::Other;
        }
        if (up.kind == Kind::Top && up.key == "_levels" && !object) return Kind::Records;
        if (up.kind == Kind::Record && up.key == "_pieceDatas" && !object) return Kind::Pieces;
        if (up.kind == Kind::Record && up.key == "_moves" && !object) return Kind::Moves;
        if (up.kind == Kind::Piece && up.key == "coordinate" && object) return Kind::XY;
        return Kind::Other;
    }

    // Nesting too deep outranks a repeated key, so the walk goes on past one
    // and stops only there.
    bool Open(bool object) {
        _stack.push_back({object, KindOfNext(object)});
        tooDeep = _stack.size() > LevelBookJson::MAX_DEPTH;
        return !tooDeep;
    }

    // A value starts: in a list it is the next item.
    bool Value() {
        if (!_stack.empty() && !_stack.back().object) _stack.back().index = _stack.back().count++;
        return true;
    }

    // The path of the innermost container, as the checked reader names it.
    std::string PathOfTop() const {
        std::string out;
        for (std::size_t i = 0; i + 1 < _stack.size(); ++i)
            out += _stack[i].object ? (out.empty() ? "" : ".") + _stack[i].key
                                    : fmt::format("[{}]", _stack[i].index);
        return out.empty() ? "top level" : out;
    }

    std::vector<Frame> _stack;
};

class Checker {
public:
    explicit Checker(std::string_view fileName) : _fileName(fileName) {}

    Levels Book(std::string_view text) const {
        json root;
        try {
            root = json::parse(text.begin(), text.end());
        } catch (const json::exception&) {
            // A syntax error, or a number too large for any type (found by
            // the fuzzer): the event reader says where it stopped.
            throw LevelBookError(
                fmt::format("{}: {}: not valid JSON", _fileName, Place(text, ErrorPosition(text))));
        }
        RepeatedKeyFinder finder;
        json::sax_parse(text.begin(), text.end(), &finder);
        if (finder.tooDeep)
            throw LevelBookError(fmt::format("{}: nested deeper than {} levels", _fileName,
                                             LevelBookJson::MAX_DEPTH));
        if (finder.repeated)
            Fail(finder.repeatedAt,
                 fmt::format("the key \"{}\" appears more than once", finder.repeatedKey));
        const std::string top = "top level";
        ExpectObject(root, top, {"version", "_levels"});
        if (auto it = root.find("version"); it != root.end()) {
            int version = Int(*it, "version");
            if (version > LevelBookJson::VERSION)
                Fail("version", fmt::format("the book is version {}, newer than this game reads "
                                            "(up to {}); update the game to open it",
                                            version, LevelBookJson::VERSION));
            if (version < 1) Fail("version", fmt::format("unknown version {}", version));
        }
        auto levelsIt = root.find("_levels");
        if (levelsIt == root.end()) Fail(top, "missing field _levels");
        if (!levelsIt->is_array()) Fail("_levels", "expected a list of levels");
        std::vector<Level> levels;
        levels.reserve(levelsIt->size());
        for (std::size_t i = 0; i < levelsIt->size(); ++i)
            levels.push_back(Record((*levelsIt)[i], fmt::format("_levels[{}]", i)));
        return Levels(std::move(levels));
    }

private:
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw LevelBookError(fmt::format("{}: {}: {}", _fileName, path, what));
    }

    void ExpectObject(const json& value, const std::string& path,
                      std::initializer_list<std::string_view> fields) const {
        if (!value.is_object()) Fail(path, "expected an object");
        for (const auto& [key, item] : value.items()) {
            bool known = false;
            for (std::string_view field : fields)
                known = known || key == field;
            if (!known) Fail(Join(path, key), "unknown field");
        }
    }

    static std::string Join(const std::string& path, const std::string& key) {
        return path == "top level" ? key : path + "." + key;
    }

    const json& Field(const json& object, const std::string& path, const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) Fail(path, fmt::format("missing field {}", key));
        return *it;
    }

    int Int(const json& value, const std::string& path) const {
        if (value.is_number_unsigned()) {
            auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                Fail(path, fmt::format("{} does not fit in a 32-bit integer", v));
            return static_cast<int>(v);
        }
        if (value.is_number_integer()) {
            auto v = value.get<std::int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                Fail(path, fmt::format("{} does not fit in a 32-bit integer", v));
            return static_cast<int>(v);
        }
        if (value.is_number_float()) {
            // Integers too long for 64 bits arrive here as floats.
            double v = value.get<double>();
            if (std::isfinite(v) && v == std::floor(v) &&
                (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()))
                Fail(path, fmt::format("{} does not fit in a 32-bit integer", v));
            // A float is refused even when whole: "1.0" or "1e3" in a book
            // means it was not written by the game.
            Fail(path, fmt::format("expected an integer, found {}", value.dump()));
        }
        Fail(path, fmt::format("expected an integer, found {}", TypeName(value)));
    }

    engine::Vector2Int XY(const json& value, const std::string& path) const {
        ExpectObject(value, path, {"x", "y"});
        return {Int(Field(value, path, "x"), path + ".x"),
                Int(Field(value, path, "y"), path + ".y")};
    }

    PieceData Piece(const json& value, const std::string& path) const {
        ExpectObject(value, path, {"coordinate", "flip"});
        PieceData piece;
        piece.coordinate = XY(Field(value, path, "coordinate"), path + ".coordinate");
        const json& flip = Field(value, path, "flip");
        if (!flip.is_boolean()) Fail(path + ".flip", "expected true or false");
        piece.flip = flip.get<bool>();
        return piece;
    }

    template <class T, class ReadItem>
    std::optional<std::vector<T>> List(const json& record, const std::string& path, const char* key,
                                       ReadItem item) const {
        auto it = record.find(key);
        if (it == record.end() || it->is_null()) return std::nullopt;
        std::string listPath = path + "." + key;
        if (!it->is_array()) Fail(listPath, "expected a list or null");
        std::vector<T> list;
        list.reserve(it->size());
        for (std::size_t i = 0; i < it->size(); ++i)
            list.push_back((this->*item)((*it)[i], fmt::format("{}[{}]", listPath, i)));
        return list;
    }

    Level Record(const json& value, const std::string& path) const {
        ExpectObject(value, path, {"_pieceDatas", "_level", "_moves", "_cycles"});
        int number = Int(Field(value, path, "_level"), path + "._level");
        auto pieces = List<PieceData>(value, path, "_pieceDatas", &Checker::Piece);
        auto moves = List<engine::Vector2Int>(value, path, "_moves", &Checker::XY);
        const int cycles = value.contains("_cycles") ? Int(value["_cycles"], path + "._cycles")
                                                     : ILevel::DEFAULT_CYCLES;
        return Level(number, std::move(pieces), std::move(moves), cycles);
    }

    static std::string TypeName(const json& value) {
        if (value.is_null()) return "null";
        if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
        if (value.is_string()) return "a string";
        if (value.is_array()) return "a list";
        if (value.is_object()) return "an object";
        return value.type_name();
    }

    // "line L, column C" of the byte where the parser stopped (1-based; the
    // parser reports one past the offending byte).
    static std::string Place(std::string_view text, std::size_t byte) {
        std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
        int line = 1, column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return fmt::format("line {}, column {}", line, column);
    }

    // One past the byte where the parser stopped, for a text it refuses.
    static std::size_t ErrorPosition(std::string_view text) {
        struct FirstError : nlohmann::json_sax<json> {
            std::size_t position = 0;
            bool null() override { return true; }
            bool boolean(bool) override { return true; }
            bool number_integer(number_integer_t) override { return true; }
            bool number_unsigned(number_unsigned_t) override { return true; }
            bool number_float(number_float_t, const string_t&) override { return true; }
            bool string(string_t&) override { return true; }
            bool binary(binary_t&) override { return true; }
            bool start_object(std::size_t) override { return true; }
            bool start_array(std::size_t) override { return true; }
            bool end_object() override { return true; }
            bool end_array() override { return true; }
            bool key(string_t&) override { return true; }
            bool parse_error(std::size_t at, const std::string&,
                             const nlohmann::detail::exception&) override {
                position = at;
                return false;
            }
        } error;
        json::sax_parse(text.begin(), text.end(), &error);
        return error.position;
    }

    std::string _fileName;
};

inline Levels Parse(std::string_view text, std::string_view fileName = LevelBookJson::FILE_NAME) {
    return Checker(fileName).Book(text);
}

// An outcome (a book's text, or "error: " and the message) as the two
// readers are compared: the reason a text is not JSON is each one's own
// wording, so only up to the place and the words "not valid JSON".
inline std::string Comparable(std::string outcome) {
    constexpr std::string_view notJson = ": not valid JSON";
    if (!outcome.starts_with("error: ")) return outcome;
    if (auto at = outcome.find(notJson); at != std::string::npos)
        outcome.resize(at + notJson.size());
    return outcome;
}

} // namespace LevelBookReference
