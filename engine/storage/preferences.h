// engine/storage/preferences.h: the player's preference store, a persistent
// key-value store of 32-bit integers and strings kept in "<folder>/prefs.json"
// (a SharedFile: the game beside the editor may share the folder). Writes
// change memory at once, and every read sees them; the frame loop calls
// SaveInBackground at the end of every frame, which hands the frame's changes
// to the writer thread as one save, so the frame never waits for the disk. A
// file that cannot be read is moved aside and the game starts from defaults;
// a save that fails keeps every value in memory and is retried with the next
// change. Close and FlushIfDirty wait for the disk. Every call belongs to the
// frame thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A key holds one value, either an integer or a string; writing the other
// kind under the same key replaces it.
using PreferenceValue = std::variant<std::int32_t, std::string>;

// Changes worked out from stored values, kept as data: made at once on this
// process's view, and made again under the file's lock on what the file holds
// when it is saved, so none is worked out from a value another process has
// replaced meanwhile, nor written over that process's own change. An integer
// read takes 0 for a key that is missing or holds a string, unless a rule
// says otherwise; sums stay within the 32-bit range.
namespace pref {
// `key` = `value`, made only while `onlyIf` reads within `low`..`high`.
struct SetIf {
    std::string key{};
    int value = 0;
    std::string onlyIf{};
    int low = 0, high = 0;
    bool operator==(const SetIf&) const = default;
};
// `key` = `from` (empty: `key` itself) + `amount`.
struct Add {
    std::string key{};
    int amount = 0;
    std::string from{};
    bool operator==(const Add&) const = default;
};
// `key` = the larger of it and `to`.
struct Raise {
    std::string key{};
    int to = 0;
    bool operator==(const Raise&) const = default;
};
// `key` holds a best within `low`..`high` (a stored value outside counts as
// the nearest end): it becomes the larger of that and `value`, and `total`
// grows by the rise. `mark` (1 or 0) tells whether the best was `marked`: a
// higher best, or the same one earned unmarked where the old was marked,
// writes it, but only where it is marked or already stored.
struct Best {
    std::string key{};
    int value = 0;
    int low = 0, high = 0;
    std::string total{};
    std::string mark{};
    bool marked = false;
    bool operator==(const Best&) const = default;
};
// A run of days: on a `day` after the one in `lastDay` (missing: `noDay`),
// `count` grows by one when it is the next day and starts again at 1
// otherwise, and `lastDay` becomes `day`.
struct Streak {
    std::string lastDay{};
    std::string count{};
    int day = 0;
    int noDay = 0;
    bool operator==(const Streak&) const = default;
};
} // namespace pref
using PreferenceRule = std::variant<pref::SetIf, pref::Add, pref::Raise, pref::Best, pref::Streak>;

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

    // Makes `rules`, in order, as one step that no other process's save
    // comes between (see PreferenceRule).
    static void Apply(const std::vector<PreferenceRule>& rules);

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
