/*
 * Turns the level in play into one JSON string and back, and keeps that string in the preference
 * store under a single key. ToJsonText and FromJsonText mirror each other through paired helpers,
 * so a change to the written form needs the same change in the reader. What the reader finds wrong
 * goes through Refuse as an Unreadable, which Kept catches, dropping the entry so that the game
 * starts without it. The reader checks form and ranges only: whether the state fits a level is
 * settled by the caller that resumes it.
 */
#include "levels/level_in_play.h"

#include <algorithm>
#include <new>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "levels/pref_manager.h"

namespace {

constexpr int kVersion = 1;
constexpr int kMaxDepth = 16;
// The most values a kept state may hold: the game writes at most KEPT_STEPS
// steps of undo and of redo, each of at most four values. Far past that, so a
// state the game wrote always reads, and bounded, so that a hand-made one
// cannot cost a tree node for every few bytes of its text.
constexpr std::size_t kMaxValues = 16 * LevelInPlay::KEPT_STEPS;
// Indexed by the number of LevelInPlay::Source, so the order must match the enum. The words are
// part of the stored text: renaming one makes entries already kept under it unreadable.
constexpr const char* kSources[] = {"book", "code", "daily", "endless"};

using Json = nlohmann::json;

[[noreturn]] void Refuse(const std::string& what) {
    throw LevelInPlay::Unreadable(what);
}

// One character per side, in order: false, true, true becomes "011". Sides reads it back.
std::string SidesText(const std::vector<bool>& sides) {
    std::string text;
    text.reserve(sides.size());
    for (bool side : sides)
        text.push_back(side ? '1' : '0');
    return text;
}

// "hinted" is written only when true, as most attempts follow no hint.
void PutHinted(Json& json, bool hinted) {
    if (hinted) json["hinted"] = true;
}

// A missing entry means false, the counterpart of PutHinted leaving it out.
bool HintedOf(const Json& object) {
    const auto found = object.find("hinted");
    if (found == object.end()) return false;
    if (!found->is_boolean()) Refuse("its \"hinted\" is neither true nor false");
    return found->get<bool>();
}

// The JSON type tells the two kinds of step apart: a touch is an array such as [2,5], a restart an
// object such as {"restart":"011","moves":4}. A step that holds neither must not get here, as the
// last line reads the touch unchecked.
Json StepJson(const PlayStep& step) {
    if (step.restarted) {
        Json json = {{"restart", SidesText(step.restarted->sides)},
                     {"moves", step.restarted->touchCount}};
        PutHinted(json, step.restarted->hinted);
        return json;
    }
    return Json::array({step.touched->x, step.touched->y});
}

Json StepsJson(const std::vector<PlayStep>& steps) {
    Json list = Json::array();
    // The newest steps are at the back, so the oldest are dropped: with 1200 steps, writing starts
    // at index 200.
    const std::size_t from =
        steps.size() > LevelInPlay::KEPT_STEPS ? steps.size() - LevelInPlay::KEPT_STEPS : 0;
    for (std::size_t i = from; i < steps.size(); ++i)
        if (steps[i].touched || steps[i].restarted) list.push_back(StepJson(steps[i]));
    return list;
}

// The reference points into the object given, so that object must outlive its use.
const Json& Field(const Json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) Refuse(fmt::format("it has no \"{}\"", name));
    return *found;
}

int IntField(const Json& object, const char* name, int least) {
    const Json& value = Field(object, name);
    // Compared as 64-bit before narrowing, so 2147483648 is refused instead of wrapping to a
    // negative int. A number written with a fraction, even 3.0, is refused too.
    if (!value.is_number_integer() || value.get<std::int64_t>() < least ||
        value.get<std::int64_t>() > std::numeric_limits<int>::max())
        Refuse(fmt::format("its \"{}\" is not a whole number from {}", name, least));
    return value.get<int>();
}

std::string StringField(const Json& object, const char* name) {
    const Json& value = Field(object, name);
    if (!value.is_string()) Refuse(fmt::format("its \"{}\" is not text", name));
    return value.get<std::string>();
}

std::vector<bool> Sides(const std::string& text) {
    std::vector<bool> sides;
    sides.reserve(text.size());
    for (char c : text) {
        if (c != '0' && c != '1') Refuse("a side is neither 0 nor 1");
        sides.push_back(c == '1');
    }
    return sides;
}

PlayStep StepOf(const Json& entry) {
    PlayStep step;
    if (entry.is_array()) {
        if (entry.size() != 2 || !entry[0].is_number_integer() || !entry[1].is_number_integer())
            Refuse("a touch is not a pair of whole numbers");
        const auto x = entry[0].get<std::int64_t>(), y = entry[1].get<std::int64_t>();
        // A coarse limit that also makes the narrowing to int below lossless. It does not show
        // that the tile is on this level's board.
        if (x < 0 || y < 0 || x > 1000 || y > 1000000) Refuse("a touch lies off every board");
        step.touched = engine::Vector2Int{static_cast<int>(x), static_cast<int>(y)};
    } else if (entry.is_object()) {
        step.restarted = BoardSnapshot{Sides(StringField(entry, "restart")),
                                       IntField(entry, "moves", 0), HintedOf(entry)};
    } else {
        Refuse("a step is neither a touch nor a restart");
    }
    return step;
}

std::vector<PlayStep> StepsOf(const Json& list, const char* name) {
    if (!list.is_array()) Refuse(fmt::format("its \"{}\" is not a list", name));
    if (list.size() > LevelInPlay::KEPT_STEPS) Refuse(fmt::format("its \"{}\" is too long", name));
    std::vector<PlayStep> steps;
    steps.reserve(list.size());
    for (const Json& entry : list)
        steps.push_back(StepOf(entry));
    return steps;
}

} // namespace

std::string LevelInPlay::Fingerprint(const std::vector<PieceData>& pieces) {
    // FNV-1a over the pieces as numbers, so it reads the same everywhere.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // Feeds a number in as eight bytes, lowest first, taken by shifts and not from memory, so the
    // machine's byte order has no effect.
    const auto mix = [&hash](std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (8 * i)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    };
    // Any change to what is mixed, or to its order, makes levels kept earlier look changed, and
    // they then start afresh.
    mix(pieces.size());
    for (const PieceData& piece : pieces) {
        mix(static_cast<std::uint32_t>(piece.coordinate.x));
        mix(static_cast<std::uint32_t>(piece.coordinate.y));
        mix(piece.flip ? 1u : 0u);
    }
    return fmt::format("{:016x}", hash);
}

std::string LevelInPlay::ToJsonText() const {
    Json json = {{"version", kVersion},
                 {"source", kSources[static_cast<int>(source)]},
                 {"pieces", pieces},
                 {"sides", SidesText(history.now.sides)},
                 {"moves", history.now.touchCount},
                 {"undo", StepsJson(history.undo)},
                 {"redo", StepsJson(history.redo)}};
    PutHinted(json, history.now.hinted);
    switch (source) {
    case Source::Book:
        json["level"] = level;
        break;
    case Source::Code:
        json["code"] = code;
        break;
    case Source::Daily:
        json["date"] = date;
        break;
    case Source::Endless:
        json["difficulty"] = difficulty;
        // Written as text because FromJsonText reads it with StringField; a JSON number would be
        // refused at the next start.
        json["seed"] = std::to_string(seed);
        json["index"] = index;
        break;
    }
    return json.dump();
}

LevelInPlay LevelInPlay::FromJsonText(std::string_view text) {
    // The kept form is three levels deep and a few thousand values long; a
    // deeper or longer text is refused before it costs a tree node for each.
    struct TooDeep {};
    struct TooLong {};
    std::size_t values = 0;
    Json json;
    try {
        json = Json::parse(
            text,
            [&values](int depth, Json::parse_event_t event, Json&) {
                const bool opens = event == Json::parse_event_t::object_start ||
                                   event == Json::parse_event_t::array_start;
                // The outermost object opens at depth 0, so sixteen nested containers pass and the
                // seventeenth is refused. Throwing stops the parse at once, while returning false
                // would only drop the value and read on.
                if (depth >= kMaxDepth && opens) throw TooDeep{};
                // Containers and plain values count, keys do not: the touch [2,5] counts as three.
                if ((opens || event == Json::parse_event_t::value) && ++values > kMaxValues)
                    throw TooLong{};
                return true;
            },
            false);
    } catch (const TooDeep&) {
        Refuse(fmt::format("it is nested deeper than {} levels", kMaxDepth));
    } catch (const TooLong&) {
        Refuse(fmt::format("it holds more than {} values", kMaxValues));
    } catch (const std::bad_alloc&) {
        Refuse("it is too large for the memory the game has");
    }
    // With exceptions turned off in the parse call, a syntax error comes back as a discarded
    // value.
    if (json.is_discarded()) Refuse("it is not JSON");
    if (!json.is_object()) Refuse("it is not a JSON object");
    const int version = IntField(json, "version", 1);
    // Checked before the other fields, so a newer form is reported as such and not as a missing or
    // odd field.
    if (version > kVersion)
        Refuse(fmt::format("it was written by a newer game (version {})", version));
    LevelInPlay play;
    const std::string source = StringField(json, "source");
    const auto named = std::find(std::begin(kSources), std::end(kSources), source);
    if (named == std::end(kSources)) Refuse(fmt::format("its source \"{}\" is unknown", source));
    play.source = static_cast<Source>(named - std::begin(kSources));
    // Only the fields of this source are read; the others keep their defaults.
    // LevelManager::InPlay fills them the same way, and its comparison of whole structs when
    // resuming relies on that.
    switch (play.source) {
    case Source::Book:
        play.level = IntField(json, "level", 1);
        break;
    case Source::Code:
        play.code = StringField(json, "code");
        break;
    case Source::Daily:
        play.date = StringField(json, "date");
        break;
    case Source::Endless: {
        play.difficulty = IntField(json, "difficulty", 0);
        play.index = IntField(json, "index", 0);
        const std::string seed = StringField(json, "seed");
        // The largest 64-bit seed, 18446744073709551615, has 20 digits. The digit test is needed
        // because stoull accepts more than digits: it would wrap "-1" and read "12ab" as 12.
        if (seed.empty() || seed.size() > 20 ||
            !std::all_of(seed.begin(), seed.end(), [](char c) { return c >= '0' && c <= '9'; }))
            Refuse("its seed is not a number");
        try {
            // Twenty digits can still be too large, such as 99999999999999999999, and stoull then
            // throws.
            play.seed = std::stoull(seed);
        } catch (const std::exception&) {
            Refuse("its seed is not a number");
        }
        break;
    }
    }
    play.pieces = StringField(json, "pieces");
    play.history.now = {Sides(StringField(json, "sides")), IntField(json, "moves", 0),
                        HintedOf(json)};
    play.history.undo = StepsOf(Field(json, "undo"), "undo");
    play.history.redo = StepsOf(Field(json, "redo"), "redo");
    return play;
}

void LevelInPlay::Keep(const LevelInPlay& play) {
    PrefManager::SetString(KEY, play.ToJsonText());
}

void LevelInPlay::Forget() {
    PrefManager::DeleteKey(KEY);
}

std::optional<LevelInPlay> LevelInPlay::Kept() {
    // An absent key is the ordinary case of no level in play, so it is answered without an error
    // in the log.
    if (!PrefManager::HasKey(KEY)) return std::nullopt;
    try {
        return FromJsonText(PrefManager::GetString(KEY, ""));
    } catch (const Unreadable& e) {
        engine::Log::Error(fmt::format(
            "The level in play could not be resumed: its saved state is damaged ({}); it starts "
            "afresh and the progress is kept",
            e.what()));
        // Without this the same damaged entry would be read and logged again the next time it is
        // asked for.
        Forget();
        return std::nullopt;
    }
}
