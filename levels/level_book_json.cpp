// levels/level_book_json.cpp: reading and writing the stored level book.
//
// Reading has two paths. A book as this game writes it is read by a small
// scanner that knows exactly the book's shape and gives up at the first thing
// it does not expect (an escape in a key, a float, an unknown field, a repeated
// key, a newer version...). Whenever it gives up, the text is read again by
// nlohmann-json and checked field by field; that path is the one that decides,
// and the one that explains what is wrong and where. The scanner exists
// because a book of ten thousand levels must load in a few tens of
// milliseconds, several times faster than a general JSON parser builds a tree.
// It never accepts a text the checked path would refuse.
#include "levels/level_book_json.h"

#include "engine/storage/atomic_file.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace {

using nlohmann::json;

// ---- the fast scanner -------------------------------------------------------

class Scanner {
public:
    explicit Scanner(std::string_view text) : _p(text.data()), _end(text.data() + text.size()) {}

    std::optional<Levels> Book() {
        std::vector<Level> levels;
        bool seenVersion = false, seenLevels = false;
        if (!Take('{')) return std::nullopt;
        if (!Take('}')) {
            do {
                std::string_view key;
                if (!Key(key)) return std::nullopt;
                if (key == "version" && !seenVersion) {
                    int version = 0;
                    if (!Int(version) || version != LevelBookJson::VERSION) return std::nullopt;
                    seenVersion = true;
                } else if (key == "_levels" && !seenLevels) {
                    if (!Records(levels)) return std::nullopt;
                    seenLevels = true;
                } else {
                    return std::nullopt;
                }
            } while (Take(','));
            if (!Take('}')) return std::nullopt;
        }
        SkipSpace();
        if (_p != _end || !seenLevels) return std::nullopt;
        return Levels(std::move(levels));
    }

private:
    void SkipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t'))
            ++_p;
    }

    bool Take(char c) {
        SkipSpace();
        if (_p == _end || *_p != c) return false;
        ++_p;
        return true;
    }

    bool Word(std::string_view word) {
        SkipSpace();
        if (static_cast<std::size_t>(_end - _p) < word.size() ||
            std::string_view(_p, word.size()) != word)
            return false;
        _p += word.size();
        return true;
    }

    // A key without escapes, followed by its colon.
    bool Key(std::string_view& key) {
        if (!Take('"')) return false;
        const char* start = _p;
        while (_p != _end && *_p != '"') {
            if (*_p == '\\' || static_cast<unsigned char>(*_p) < 0x20) return false;
            ++_p;
        }
        if (_p == _end) return false;
        key = std::string_view(start, _p - start);
        ++_p;
        return Take(':');
    }

    // A JSON integer (no fraction, no exponent, no leading zeros) that fits in
    // 32 bits.
    bool Int(int& value) {
        SkipSpace();
        const char* start = _p;
        if (_p != _end && *_p == '-') ++_p;
        if (_p == _end || *_p < '0' || *_p > '9') return false;
        if (*_p == '0' && _p + 1 != _end && _p[1] >= '0' && _p[1] <= '9') return false;
        auto [end, ec] = std::from_chars(start, _end, value);
        if (ec != std::errc()) return false;
        _p = end;
        return _p == _end || (*_p != '.' && *_p != 'e' && *_p != 'E');
    }

    bool Bool(bool& value) {
        if (Word("true")) return value = true, true;
        if (Word("false")) return value = false, true;
        return false;
    }

    bool XY(engine::Vector2Int& v) {
        bool seenX = false, seenY = false;
        if (!Take('{')) return false;
        do {
            std::string_view key;
            if (!Key(key)) return false;
            if (key == "x" && !seenX) {
                if (!Int(v.x)) return false;
                seenX = true;
            } else if (key == "y" && !seenY) {
                if (!Int(v.y)) return false;
                seenY = true;
            } else {
                return false;
            }
        } while (Take(','));
        return Take('}') && seenX && seenY;
    }

    bool Piece(PieceData& piece) {
        bool seenCoordinate = false, seenFlip = false;
        if (!Take('{')) return false;
        do {
            std::string_view key;
            if (!Key(key)) return false;
            if (key == "coordinate" && !seenCoordinate) {
                if (!XY(piece.coordinate)) return false;
                seenCoordinate = true;
            } else if (key == "flip" && !seenFlip) {
                if (!Bool(piece.flip)) return false;
                seenFlip = true;
            } else {
                return false;
            }
        } while (Take(','));
        return Take('}') && seenCoordinate && seenFlip;
    }

    // null, or an array whose items `item` reads.
    template <class T, class ReadItem>
    bool List(std::optional<std::vector<T>>& list, ReadItem item) {
        if (Word("null")) return list.reset(), true;
        if (!Take('[')) return false;
        list.emplace();
        if (Take(']')) return true;
        do {
            if (!(this->*item)(list->emplace_back())) return false;
        } while (Take(','));
        return Take(']');
    }

    bool Record(std::vector<Level>& levels) {
        PieceList pieces;
        MoveList moves;
        int number = 0;
        bool seenPieces = false, seenNumber = false, seenMoves = false;
        if (!Take('{')) return false;
        do {
            std::string_view key;
            if (!Key(key)) return false;
            if (key == "_pieceDatas" && !seenPieces) {
                if (!List(pieces, &Scanner::Piece)) return false;
                seenPieces = true;
            } else if (key == "_level" && !seenNumber) {
                if (!Int(number)) return false;
                seenNumber = true;
            } else if (key == "_moves" && !seenMoves) {
                if (!List(moves, &Scanner::XY)) return false;
                seenMoves = true;
            } else {
                return false;
            }
        } while (Take(','));
        if (!Take('}') || !seenNumber) return false;
        levels.emplace_back(number, std::move(pieces), std::move(moves));
        return true;
    }

    bool Records(std::vector<Level>& levels) {
        if (!Take('[')) return false;
        if (Take(']')) return true;
        do {
            if (!Record(levels)) return false;
        } while (Take(','));
        return Take(']');
    }

    const char* _p;
    const char* _end;
};

// ---- the checked path -------------------------------------------------------

// Finds the first key that an object repeats. The general parser keeps the
// last of two equal keys without a word, so a book with two "_levels" lists
// or a record with two "_level" numbers would silently lose one of them;
// this pass walks the same text as a stream of events and stops there.
class RepeatedKeyFinder : public nlohmann::json_sax<json> {
public:
    // Where the repeated key stands ("_levels[3]", or "top level") and the key.
    std::string repeatedAt, repeatedKey;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Value(), _stack.push_back({true}), true; }
    bool start_array(std::size_t) override { return Value(), _stack.push_back({false}), true; }
    bool end_object() override { return _stack.pop_back(), true; }
    bool end_array() override { return _stack.pop_back(), true; }
    bool key(string_t& name) override {
        Frame& object = _stack.back();
        object.key = name;
        if (object.keys.insert(name).second) return true;
        repeatedKey = name;
        repeatedAt = PathOfTop();
        return false;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Frame {
        bool object;
        std::set<std::string> keys{};
        std::string key{};
        std::size_t count = 0, index = 0;
    };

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
        } catch (const json::parse_error& e) {
            throw LevelBookError(fmt::format("{}: {}: not valid JSON ({})", _fileName,
                                             Place(text, e.byte), Reason(e.what())));
        } catch (const json::exception& e) {
            // A number too large for any type, found by the fuzzer.
            throw LevelBookError(
                fmt::format("{}: not valid JSON ({})", _fileName, Reason(e.what())));
        }
        if (RepeatedKeyFinder finder;
            !json::sax_parse(text.begin(), text.end(), &finder) && !finder.repeatedKey.empty())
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
        ExpectObject(value, path, {"_pieceDatas", "_level", "_moves"});
        int number = Int(Field(value, path, "_level"), path + "._level");
        auto pieces = List<PieceData>(value, path, "_pieceDatas", &Checker::Piece);
        auto moves = List<engine::Vector2Int>(value, path, "_moves", &Checker::XY);
        return Level(number, std::move(pieces), std::move(moves));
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

    // The parser's own words, whole ("syntax error while parsing value -
    // invalid literal; last read: 'tru,'"), without its error id and the
    // position the message already gives.
    static std::string Reason(std::string_view what) {
        if (auto end = what.find("] "); what.starts_with("[") && end != what.npos)
            what.remove_prefix(end + 2);
        if (what.starts_with("parse error"))
            if (auto colon = what.find(": "); colon != std::string_view::npos)
                what.remove_prefix(colon + 2);
        return std::string(what);
    }

    std::string _fileName;
};

// ---- writing ------------------------------------------------------------------

void AppendXY(std::string& out, engine::Vector2Int v) {
    fmt::format_to(std::back_inserter(out), "{{\"x\": {}, \"y\": {}}}", v.x, v.y);
}

template <class T, class WriteItem>
void AppendList(std::string& out, const std::optional<std::vector<T>>& list, WriteItem write) {
    if (!list) {
        out += "null";
        return;
    }
    if (list->empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < list->size(); ++i) {
        out += "        ";
        write(out, (*list)[i]);
        out += i + 1 < list->size() ? ",\n" : "\n";
    }
    out += "      ]";
}

} // namespace

namespace LevelBookJson {

Levels Parse(std::string_view text, std::string_view fileName) {
    if (auto book = Scanner(text).Book()) return std::move(*book);
    return ParseChecked(text, fileName);
}

Levels ParseChecked(std::string_view text, std::string_view fileName) {
    return Checker(fileName).Book(text);
}

std::string Serialize(const Levels& book) {
    std::string out;
    out.reserve(64 + book.Count() * 1024);
    fmt::format_to(std::back_inserter(out), "{{\n  \"version\": {},\n  \"_levels\": [", VERSION);
    const auto& levels = book.StoredLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        out += i == 0 ? "\n" : ",\n";
        out += "    {\n      \"_pieceDatas\": ";
        AppendList(out, level.PieceDatas(), [](std::string& o, const PieceData& piece) {
            o += "{\"coordinate\": ";
            AppendXY(o, piece.coordinate);
            o += piece.flip ? ", \"flip\": true}" : ", \"flip\": false}";
        });
        fmt::format_to(std::back_inserter(out),
                       ",\n      \"_level\": {},\n      \"_moves\": ", level.LevelNo());
        AppendList(out, level.Moves(), AppendXY);
        out += "\n    }";
    }
    out += levels.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

Levels Load(const std::filesystem::path& path) {
    auto contents = engine::AtomicFile::Read(path);
    if (contents.status == engine::ReadStatus::Missing)
        throw LevelBookError(fmt::format("{}: cannot be opened", path.string()));
    if (contents.status == engine::ReadStatus::Failed)
        throw LevelBookError(fmt::format("{}: cannot be read ({})", path.string(), contents.error));
    return Parse(contents.bytes, path.string());
}

void Save(const std::filesystem::path& path, const Levels& book) {
    auto result = engine::AtomicFile::Write(path, Serialize(book));
    if (!result)
        throw LevelBookError(
            fmt::format("{}: cannot be written ({})", path.string(), result.error));
}

} // namespace LevelBookJson

Levels Levels::FromJsonText(std::string_view text, const std::string& fileName) {
    return LevelBookJson::Parse(text, fileName);
}

std::string Levels::ToJsonText() const {
    return LevelBookJson::Serialize(*this);
}
