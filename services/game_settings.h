// services/game_settings.h: GameSettings, the "GameSettings" data asset: the
// game's identifier in the iOS app store.
#pragma once

#include <string>
#include <string_view>

class GameSettings {
public:
    static constexpr std::string_view DEFAULT_NAME = "GameSettings";
    // The loaded asset (loaded once per run; each access asks the loader).
    static GameSettings& Default();

    std::string _iosAppId;

    // The stored form: {"_iosAppId": "..."}.
    static GameSettings FromJsonText(std::string_view text, const std::string& fileName);
    std::string ToJsonText() const;
};
