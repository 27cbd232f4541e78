// The level book's stored form: any text either parses into a book that
// serialises and parses back to the same book, or is refused with a
// LevelBookError. The reader and the reference (a general JSON parser's tree,
// checked field by field) must agree on the book or on the message (for a
// text that is not JSON, on its place).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "levels/level_book_json.h"
#include "tests/levels/level_book_reference.h"

namespace {
std::string Read(std::string_view text, Levels (*parse)(std::string_view, std::string_view)) {
    try {
        return LevelBookJson::Serialize(parse(text, LevelBookJson::FILE_NAME));
    } catch (const LevelBookError& e) {
        return LevelBookReference::Comparable(std::string("error: ") + e.what());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string read = Read(text, LevelBookJson::Parse);
    if (read != Read(text, LevelBookReference::Parse)) __builtin_trap();
    if (!read.starts_with("error: ") && Read(read, LevelBookJson::Parse) != read) __builtin_trap();
    return 0;
}
