// levels/level_book_json.cpp: writing the stored level book, and the book
// as a file and as a data asset. Reading is level_book_reader.cpp.
#include "levels/level_book_json.h"

#include "engine/storage/atomic_file.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

namespace {

// The spacing is the one LevelBookLayout compares byte for byte. A change here alone would still
// be valid JSON, but every item would then fall to the reader's general path.
void AppendXY(std::string& out, engine::Vector2Int v) {
    fmt::format_to(std::back_inserter(out), "{{\"x\": {}, \"y\": {}}}", v.x, v.y);
}

// Keeps an absent list apart from an empty one, as null and [], so that both survive being written
// and read back. `write` adds just the item; the indent, the comma and the line break are added
// here.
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
        // Eight spaces, which together with the line break before them open the line that
        // LevelBookLayout expects.
        out += "        ";
        write(out, (*list)[i]);
        out += i + 1 < list->size() ? ",\n" : "\n";
    }
    out += "      ]";
}

} // namespace

namespace LevelBookJson {

std::string Serialize(const Levels& book) {
    std::string out;
    // Only a guess at the size that saves regrowing; a longer book still fits.
    out.reserve(64 + book.Count() * 1024);
    fmt::format_to(std::back_inserter(out), "{{\n  \"version\": {},\n  \"_levels\": [", VERSION);
    const auto& levels = book.StoredLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        // The comma is written before each later record, so a record ends without a line break and
        // the closing text supplies it. An empty book closes on the same line as "_levels": [].
        out += i == 0 ? "\n" : ",\n";
        out += "    {\n      \"_pieceDatas\": ";
        AppendList(out, level.PieceDatas(), [](std::string& o, const PieceData& piece) {
            o += "{\"coordinate\": ";
            AppendXY(o, piece.coordinate);
            o += piece.flip ? ", \"flip\": true}" : ", \"flip\": false}";
        });
        fmt::format_to(std::back_inserter(out), ",\n      \"_level\": {},\n", level.LevelNo());
        // The default board goes unsaid, so a book of its levels reads the
        // same to a game that knows no other.
        if (level.Cycles() != ILevel::DEFAULT_CYCLES)
            fmt::format_to(std::back_inserter(out), "      \"_cycles\": {},\n", level.Cycles());
        out += "      \"_moves\": ";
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
    // Passes the path on as the name, so a fault in the contents names the file just as the two
    // errors above do.
    return Parse(contents.bytes, path.string());
}

void Save(const std::filesystem::path& path, const Levels& book) {
    // The whole text is built before Write is called, so a failure while building it leaves the
    // file untouched.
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
