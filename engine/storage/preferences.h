// engine/storage/preferences.h: the player's preference store, a persistent
// key-value store of 32-bit integers and strings kept in "<folder>/prefs.json".
// Writes change memory at once; the frame loop calls FlushIfDirty at the end
// of every frame, so the writes of a frame reach the disk by the end of that
// frame in one save. Saves go through AtomicFile; a file that cannot be read is
// moved aside and the game starts from defaults; a save that fails keeps every
// value in memory and is retried with the next change.
//
// Several processes may share the folder (the game beside the editor). A save
// holds the file's FileLock and writes only the keys this process changed
// onto what the file holds at that moment, so nobody's progress is erased by
// a stale copy; every read first looks whether another process saved since,
// and if so reads the file again, keeping this process's unsaved changes on
// top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A key holds one value, either an integer or a string; writing the other
// kind under the same key replaces it.
using PreferenceValue = std::variant<std::int32_t, std::string>;

class Preferences {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kFileName = "prefs.json";
    // A file larger than this is not read (it is not one the game wrote).
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    // Reads "<folder>/prefs.json", replacing whatever is in memory. A store
    // that was already open is closed first (saving its changes).
    static void Open(const std::filesystem::path& folder);
    // Saves pending changes (one last attempt also after a failed save), then
    // forgets the folder and every entry.
    static void Close();
    // Forgets the folder and every entry without saving.
    static void ResetForTests();

    // The reads answer `defaultValue` when the key is absent or holds the
    // other kind of value.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Every entry, sorted by key.
    static std::map<std::string, PreferenceValue> Entries();

    // Runs `change` (reads and writes of this store) as one step that no
    // other process's save comes between: the file's lock is held from a
    // fresh read to the save of what `change` wrote. A value worked out from
    // stored ones (a total raised by a level's new stars, a count plus one)
    // is then never worked out from a value another process has replaced
    // meanwhile, nor written over that process's own rise. When the lock
    // cannot be had, `change` runs all the same and is saved as usual.
    static void Atomically(const std::function<void()>& change);

    // Saves once if anything changed since the last save. Before Open there is
    // nowhere to save to and the changes stay pending.
    static void FlushIfDirty();

    // The file the store reads and saves; empty before Open.
    static std::filesystem::path FilePath();
    // How many saves were attempted since Open, successful or not.
    static int SaveCount();
};

} // namespace engine
