#include "services/game_settings.h"

#include <new>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/storage/assets.h"

namespace {

using Json = nlohmann::json;

struct TooDeep {};
struct NotAString {};

} // namespace

GameSettings& GameSettings::Default() {
    return engine::Assets::Load<GameSettings>(std::string(DEFAULT_NAME));
}

GameSettings GameSettings::FromJsonText(std::string_view text, const std::string& fileName) {
    // Only the top level's "_iosAppId" is kept while reading, and only as a
    // string: any other value, however large, is dropped as it is read, and
    // nesting past the limit stops the reading before it costs a tree node
    // per level. A fault is worded from this one reading.
    std::string key; // the top-level key whose value is being read
    bool notAString = false;
    auto keep = [&](int depth, Json::parse_event_t event, Json& parsed) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= MAX_DEPTH) throw TooDeep{};
        if (depth != 1) return true;
        if (event == Json::parse_event_t::key) {
            key = parsed.get<std::string>();
            return key == "_iosAppId"; // another key is not even kept beside a dropped value
        }
        if (key == "_iosAppId" && opens) {
            notAString = true; // refused below once the whole text is known to be JSON
            return false;
        }
        return key == "_iosAppId" || !(opens || event == Json::parse_event_t::value);
    };
    Json j;
    try {
        j = Json::parse(text, keep, true);
    } catch (const TooDeep&) {
        throw std::runtime_error(
            fmt::format("{}: nested deeper than {} levels", fileName, MAX_DEPTH));
    } catch (const Json::exception& error) {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
        std::string_view what = error.what();
        if (const auto end = what.find("] "); what.starts_with("[") && end != what.npos)
            what.remove_prefix(end + 2);
        throw std::runtime_error(fmt::format("{}: not valid JSON ({})", fileName, what));
    } catch (const std::bad_alloc&) {
        throw std::runtime_error(
            fmt::format("{}: too large for the memory the game has", fileName));
    }
    if (notAString)
        throw std::runtime_error(fmt::format("{}: _iosAppId: expected a string", fileName));
    if (!j.is_object()) throw std::runtime_error(fmt::format("{}: expected an object", fileName));
    GameSettings settings;
    if (j.contains("_iosAppId")) {
        if (!j["_iosAppId"].is_string())
            throw std::runtime_error(fmt::format("{}: _iosAppId: expected a string", fileName));
        settings._iosAppId = j["_iosAppId"].get<std::string>();
    }
    return settings;
}

std::string GameSettings::ToJsonText() const {
    return nlohmann::json{{"_iosAppId", _iosAppId}}.dump(2) + "\n";
}
