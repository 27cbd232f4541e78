// levels/level_in_play.h: LevelInPlay, the level being played, kept with the
// player's progress after every touch so that the next start resumes it: which
// level (a book level, a code's, a day's daily puzzle, a level of an endless
// run), a fingerprint of its pieces (a level changed since starts afresh),
// and the board's play state (sides, touch count, undo and redo). It is one
// string entry of the preference store, so it is saved off the frame with
// the rest of the progress and shares its file; a store without it (a file
// written before it existed) simply has no level in play.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_snapshot.h"
#include "board/piece_data.h"

struct LevelInPlay {
    enum class Source { Book, Code, Daily, Endless };
    Source source = Source::Book;
    int level = 0;          // a book level's number
    std::string code;       // a code's level: the code
    std::string date;       // a daily puzzle: its day, "YYYY-MM-DD"
    int difficulty = 0;     // an endless level: the run's difficulty,
    std::uint64_t seed = 0; // its seed
    int index = 0;          // and the level's place in the run
    std::string pieces;     // Fingerprint of the level's pieces
    PlayHistory history;

    // The preference key it is kept under.
    static constexpr std::string_view KEY = "LevelInPlay";
    // The newest steps of each stack that are kept: a restart keeps what it
    // needs to be undone, so any newest part of a history plays on.
    static constexpr std::size_t KEPT_STEPS = 1000;

    // A short text that changes whenever the pieces do (their tiles, sides
    // or order); the same on every platform.
    static std::string Fingerprint(const std::vector<PieceData>& pieces);

    // Writes it to the store (saved at the end of the frame).
    static void Keep(const LevelInPlay& play);
    static void Forget();
    // What the store keeps; none when it keeps nothing. A kept entry that
    // cannot be read is logged as an error, forgotten and answered with none:
    // the rest of the progress is not touched.
    static std::optional<LevelInPlay> Kept();

    std::string ToJsonText() const;
    // Throws Unreadable naming what is wrong.
    static LevelInPlay FromJsonText(std::string_view text);
    class Unreadable : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    friend bool operator==(const LevelInPlay&, const LevelInPlay&) = default;
};
