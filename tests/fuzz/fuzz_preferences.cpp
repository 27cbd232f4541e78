// The preferences file: whatever lies in the data folder, opening it never
// crashes; an unreadable file is kept aside and the store starts empty, and
// a readable one saves back to a file that opens to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/storage/preferences.h"

namespace {

// One folder for the whole run, emptied before each input and gone when the
// fuzzer ends. It is made in memory where the machine has that: a save
// flushes to the disk, and the fuzzer tests the reader, not how busy the
// disk is.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "obverse-fuzz-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

void EmptyFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        std::filesystem::remove_all(entry.path());
}

// The key the harness writes to make the store save.
constexpr const char* kOwnKey = "fuzz";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    EmptyFolder();
    {
        std::ofstream out(Folder() / engine::Preferences::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Preferences::Open(Folder());
    auto entries = engine::Preferences::Entries();
    // The harness's own write makes the save happen. The file may hold that
    // key too, of either kind: the write replaces it, so it is left out of
    // the comparison and checked on its own.
    engine::Preferences::SetInt(kOwnKey, 1);
    engine::Preferences::FlushIfDirty();
    engine::Preferences::Close();
    engine::Preferences::Open(Folder());
    auto reopened = engine::Preferences::Entries();
    const auto own = reopened.find(kOwnKey);
    if (own == reopened.end() || own->second != engine::PreferenceValue(std::int32_t{1}))
        __builtin_trap();
    reopened.erase(own);
    entries.erase(kOwnKey);
    if (reopened != entries) __builtin_trap();
    engine::Preferences::Close();
    engine::Preferences::ResetForTests();
    return 0;
}
