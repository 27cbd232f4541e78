// services/game_settings.h: GameSettings, the "GameSettings" data asset: the
// game's identifier in the iOS app store.
#pragma once

#include <string>
#include <string_view>

class GameSettings {
public:
    static constexpr std::string_view DEFAULT_NAME = "GameSettings";
    // The deepest nesting the stored form may have; deeper is refused.
    static constexpr int MAX_DEPTH = 64;
    // The loaded asset (loaded once per run; each access asks the loader).
    static GameSettings& Default();

    std::string _iosAppId;

    // The stored form: {"_iosAppId": "..."}. Throws std::runtime_error,
    // naming `fileName`, for a text that is not it.
    static GameSettings FromJsonText(std::string_view text, const std::string& fileName);
    std::string ToJsonText() const;
};
