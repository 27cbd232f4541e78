// The runner's script: any text either runs on an empty scene or is refused
// with a ScriptError that names its line. Long waits are capped so one input
// cannot hang the fuzzer, and the files `mark` makes land in a scratch folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/services.h"
#include "engine/script/script_runner.h"
#include "engine/storage/preferences.h"

#include <unistd.h>

namespace {

// Every input runs in one fresh folder, so `mark` never litters the build
// and `wait-for` only ever finds what an earlier input made there.
char scratch[] = "/tmp/obverse-fuzz-script-XXXXXX";

void EnterScratchFolder() {
    static const bool entered = [] {
        if (mkdtemp(scratch) == nullptr || chdir(scratch) != 0) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch, ignored);
        });
        return true;
    }();
    (void)entered;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // A marked path stays inside the scratch folder.
    if (text.find("mark") != std::string::npos && text.find('/') != std::string::npos) return 0;
    // Frames and waits beyond a few thousand in all only cost time: every
    // number in the text counts towards that, and exponents and hex, which
    // make a large number of few digits, are left out.
    long numbers = 0, current = 0;
    bool afterDigit = false;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (afterDigit && std::string_view("eEpPxX").find(c) != std::string_view::npos) return 0;
        current = digit ? current * 10 + (c - '0') : 0;
        numbers += current;
        if (numbers > 2000) return 0;
        afterDigit = digit || (afterDigit && c == '.');
    }
    EnterScratchFolder();
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Runtime runtime;
    engine::StartServices(runtime);
    std::ostringstream out;
    engine::ScriptRunner runner(runtime, out);
    // Nothing else runs beside the fuzzer: a file not there now never comes.
    runner.SetWaitForSeconds(0);
    try {
        runner.RunText(text);
    } catch (const engine::ScriptError& e) {
        if (std::string(e.what()).rfind("line ", 0) != 0) __builtin_trap();
    }
    engine::Preferences::ResetForTests();
    return 0;
}
