// The level book's stored form: any text either parses into a book that
// serialises and parses back to the same book, or is refused with a
// LevelBookError. The fast reader and the checked reader must agree.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "levels/level_book_json.h"

namespace {
std::optional<std::string> Read(std::string_view text, bool checked) {
    try {
        Levels book = checked ? LevelBookJson::ParseChecked(text) : LevelBookJson::Parse(text);
        return LevelBookJson::Serialize(book);
    } catch (const LevelBookError&) {
        return std::nullopt;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::string> fast = Read(text, false);
    std::optional<std::string> checked = Read(text, true);
    if (fast != checked) __builtin_trap();
    if (fast && Read(*fast, false) != fast) __builtin_trap();
    return 0;
}
