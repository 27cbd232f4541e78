// engine/storage/preferences.h: the player's preference store, a persistent
// key-value store of 32-bit integers and strings kept in "<folder>/prefs.json".
// Writes change memory at once, and every read sees them; the frame loop calls
// SaveInBackground at the end of every frame, which hands the writes of the
// frame to the writer thread (WriteBehind) as one save, so the frame never
// waits for the disk. Changes handed over while an earlier save still waits
// join it. Saves go through AtomicFile; a file that cannot be read is moved
// aside and the game starts from defaults; a save that fails keeps every value
// in memory and is retried with the next change. Close and FlushIfDirty wait
// for the disk.
//
// Threading: every call here belongs to the frame thread. The writer thread
// runs only the merge and write of a save, on a copy of the changes handed
// over; what it finishes (the file's new contents, its errors) waits behind a
// mutex until the frame thread's next call takes it and writes its log lines.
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
    // other process's save comes between. A value worked out from stored
    // ones (a total raised by a level's new stars, a count plus one) is then
    // never worked out from a value another process has replaced meanwhile,
    // nor written over that process's own rise. The step is made at once on
    // this process's view, and made again by the writer thread under the
    // file's lock, from a fresh read of the file to the write of the result;
    // so `change` captures by value and reads and writes nothing but this
    // store (it runs on either thread). Inside a step, a step is part of it.
    static void Atomically(const std::function<void()>& change);

    // Hands what changed since the last hand-over to the writer thread, and
    // returns at once. Before Open there is nowhere to save to and the
    // changes stay pending.
    static void SaveInBackground();
    // The same, then waits until every save handed over is on disk (or has
    // failed, which is logged).
    static void FlushIfDirty();

    // The file the store reads and saves; empty before Open.
    static std::filesystem::path FilePath();
    // How many saves the writer attempted since Open, successful or not.
    static int SaveCount();
};

} // namespace engine
