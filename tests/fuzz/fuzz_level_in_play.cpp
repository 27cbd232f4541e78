// The level in play as the progress file keeps it (a file anyone may have
// damaged): it reads or is refused with a reason, and what reads writes back
// to the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levels/level_in_play.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const LevelInPlay play = LevelInPlay::FromJsonText(text);
        if (LevelInPlay::FromJsonText(play.ToJsonText()) != play) __builtin_trap();
    } catch (const LevelInPlay::Unreadable&) {
    }
    return 0;
}
