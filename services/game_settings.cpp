/*
 * Converts the settings between JSON text and an object, and fetches the shared instance through
 * the asset loader.
 */
#include "services/game_settings.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/storage/assets.h"

GameSettings& GameSettings::Default() {
    return engine::Assets::Load<GameSettings>(std::string(DEFAULT_NAME));
}

GameSettings GameSettings::FromJsonText(std::string_view text, const std::string& fileName) {
    // The false argument turns parse exceptions off, so bad text arrives as a discarded value and
    // gets an error that names the file.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error(fmt::format("{}: not valid JSON", fileName));
    if (!j.is_object()) throw std::runtime_error(fmt::format("{}: expected an object", fileName));
    GameSettings settings;
    // A missing key is accepted and leaves the id empty; a value of another type, null included,
    // is an error.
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
