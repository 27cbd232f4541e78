// The preferences file: whatever lies in the data folder, opening it never
// crashes; an unreadable file is kept aside and the store starts empty, and
// a readable one saves back to a file that opens to the same entries.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/storage/preferences.h"

namespace {
std::filesystem::path Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("obverse-fuzz-prefs-" + std::to_string(getpid()));
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    {
        std::ofstream out(Folder() / engine::Preferences::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Preferences::Open(Folder());
    auto entries = engine::Preferences::Entries();
    engine::Preferences::SetInt("fuzz", 1);
    engine::Preferences::FlushIfDirty();
    engine::Preferences::Close();
    engine::Preferences::Open(Folder());
    auto reopened = engine::Preferences::Entries();
    reopened.erase("fuzz");
    if (reopened != entries) __builtin_trap();
    engine::Preferences::Close();
    engine::Preferences::ResetForTests();
    return 0;
}
