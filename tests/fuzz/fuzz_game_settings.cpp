// The "GameSettings" asset: parses or is refused with a clear error.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "services/game_settings.h"

// Parses the input bytes as settings, writes them out and parses that text again, trapping when
// _iosAppId differs; a std::runtime_error means refusal, and any other exception type escapes to
// the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        GameSettings settings = GameSettings::FromJsonText(text, "GameSettings.json");
        GameSettings back = GameSettings::FromJsonText(settings.ToJsonText(), "GameSettings.json");
        if (back._iosAppId != settings._iosAppId) __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
