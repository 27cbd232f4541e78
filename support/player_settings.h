// support/player_settings.h: PlayerSettings, the player's switches beside the
// sound switch (which AudioManager keeps): music, vibration, reduced motion
// and the language, each kept in the preferences with the progress ("IsMusicEnable",
// "IsVibrationEnable", "IsReducedMotion"; music and vibration are on until
// switched off, reduced motion off). Reduced motion is also on wherever the
// system asks for it (a phone's "reduce motion" setting, seen by the
// browser), whatever the game's own switch says.
#pragma once

#include "engine/core/event.h"

#include <string>
#include <string_view>

class PlayerSettings {
public:
    static bool IsMusicEnable();
    static void SetIsMusicEnable(bool enable);

    static bool IsVibrationEnable();
    static void SetIsVibrationEnable(bool enable);

    // The game's own switch.
    static bool IsReducedMotionChosen();
    static void SetIsReducedMotionChosen(bool reduced);
    // What the animations follow: the switch, or the system's wish.
    static bool ReducedMotion();

    // The language the game speaks: the player's choice ("Language", one of
    // engine::Catalogue::Languages()), else the first of the system's that
    // the game speaks, else English.
    static std::string Language();
    // Keeps the choice and speaks it from now on.
    static void SetLanguage(std::string_view language);
    // Makes the catalogue speak Language(): once at start.
    static void ApplyLanguage();

    // Large text ("IsLargeText", off until switched on): every text a size
    // up, at kLargeTextScale.
    static constexpr float kLargeTextScale = 1.2f;
    static bool IsLargeText();
    static void SetIsLargeText(bool large);
    // Gives the texts the size the switch says: once at start.
    static void ApplyTextSize();

    // Raised after a write that changed one of the switches above.
    static engine::Event<>& Changed();
};
