// The runner's script: any text either runs on an empty scene or is refused
// with a ScriptError that names its line. A run can neither block nor play
// long: `wait-for` gives up at once and every run has a small frame budget,
// so no input costs more than a moment whatever its numbers say. The files
// `mark` makes land in a scratch folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/services.h"
#include "engine/script/script_runner.h"
#include "engine/storage/preferences.h"

#include <unistd.h>

namespace {

// A few thousand frames of an empty scene take well under a second even on
// a slow, busy machine, far from the fuzzer's time limit for one input.
constexpr long long kFrameBudget = 3000;

char scratch[] = "/tmp/obverse-fuzz-script-XXXXXX";

// Every input runs in the same folder, emptied first: `mark` never litters
// the build, and an input runs as it would alone (a `wait-for` never finds
// what an earlier input made), so a finding replays as it was found.
void EnterEmptyScratchFolder() {
    static const bool entered = [] {
        if (mkdtemp(scratch) == nullptr || chdir(scratch) != 0) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch, ignored);
        });
        return true;
    }();
    (void)entered;
    for (const auto& entry : std::filesystem::directory_iterator(scratch))
        std::filesystem::remove_all(entry.path());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // A marked path stays inside the scratch folder.
    if (text.find("mark") != std::string::npos && text.find('/') != std::string::npos) return 0;
    EnterEmptyScratchFolder();
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Runtime runtime;
    engine::StartServices(runtime);
    std::ostringstream out;
    engine::ScriptRunner runner(runtime, out);
    // Nothing else runs beside the fuzzer: a file not there now never comes.
    runner.SetWaitForSeconds(0);
    runner.SetFrameBudget(kFrameBudget);
    try {
        runner.RunText(text);
    } catch (const engine::ScriptError& e) {
        if (std::string(e.what()).rfind("line ", 0) != 0) __builtin_trap();
    }
    engine::Preferences::ResetForTests();
    return 0;
}
