// The runner's script: any text either runs on an empty scene or is refused
// with a ScriptError that names its line. Long waits are capped so one input
// cannot hang the fuzzer.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/services.h"
#include "engine/script/script_runner.h"
#include "engine/storage/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Frame counts and waits beyond a few hundred frames only cost time.
    if (text.find_first_of("0123456789") != std::string::npos) {
        std::size_t digits = 0;
        for (char c : text) {
            digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
            if (digits > 3) return 0;
        }
    }
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Runtime runtime;
    engine::StartServices(runtime);
    std::ostringstream out;
    engine::ScriptRunner runner(runtime, out);
    try {
        runner.RunText(text);
    } catch (const engine::ScriptError& e) {
        if (std::string(e.what()).rfind("line ", 0) != 0) __builtin_trap();
    }
    engine::Preferences::ResetForTests();
    return 0;
}
