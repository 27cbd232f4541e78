/*
 * Keeps the player's choices in the preferences, read afresh on each call, and raises one shared
 * event when a choice changes. The on/off switches go through Read and Write, which take the same
 * default. Language and text size also have to be pushed into the engine, so each has an Apply
 * call that does this from the stored choice without writing or raising anything.
 */
#include "support/player_settings.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/storage/preferences.h"
#include "engine/text/catalogue.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace {

constexpr const char* kMusicKey = "IsMusicEnable";
constexpr const char* kVibrationKey = "IsVibrationEnable";
constexpr const char* kReducedMotionKey = "IsReducedMotion";
constexpr const char* kLanguageKey = "Language";
constexpr const char* kLargeTextKey = "IsLargeText";

engine::Event<> g_changed;
engine::ResetHook reset([] { g_changed.Clear(); });

bool Read(const char* key, bool fallback) {
    return engine::Preferences::GetInt(key, fallback ? 1 : 0) == 1;
}

// Compares with the value in effect, not the stored one: with no music key, setting true matches
// the fallback, so nothing is stored or raised. The fallback must be the one the getter uses.
void Write(const char* key, bool fallback, bool value) {
    if (Read(key, fallback) == value) return;
    engine::Preferences::SetInt(key, value ? 1 : 0);
    g_changed.Raise();
}

} // namespace

bool PlayerSettings::IsMusicEnable() {
    return Read(kMusicKey, true);
}
void PlayerSettings::SetIsMusicEnable(bool enable) {
    Write(kMusicKey, true, enable);
}

bool PlayerSettings::IsVibrationEnable() {
    return Read(kVibrationKey, true);
}
void PlayerSettings::SetIsVibrationEnable(bool enable) {
    Write(kVibrationKey, true, enable);
}

bool PlayerSettings::IsReducedMotionChosen() {
    return Read(kReducedMotionKey, false);
}
void PlayerSettings::SetIsReducedMotionChosen(bool reduced) {
    Write(kReducedMotionKey, false, reduced);
}

bool PlayerSettings::ReducedMotion() {
    return IsReducedMotionChosen() || engine::Device::PrefersReducedMotion();
}

std::string PlayerSettings::Language() {
    const std::string chosen = engine::Preferences::GetString(kLanguageKey);
    const auto languages = engine::Catalogue::Languages();
    // A stored choice counts only while it is both listed and available; otherwise the system's
    // languages are matched, then kFallback.
    if (std::find(languages.begin(), languages.end(), chosen) != languages.end() &&
        engine::Catalogue::Available(chosen))
        return chosen;
    const std::string system = engine::Catalogue::Match(engine::Device::SystemLanguages());
    return system.empty() || !engine::Catalogue::Available(system)
               ? std::string(engine::Catalogue::kFallback)
               : system;
}

void PlayerSettings::SetLanguage(std::string_view language) {
    const auto languages = engine::Catalogue::Languages();
    // An unlisted language is ignored, leaving the stored and spoken ones alone.
    if (std::find(languages.begin(), languages.end(), language) == languages.end()) return;
    // Worked out before the two calls below, which would make both comparisons equal. Picking the
    // language already spoken because the system asked for it still counts as a change, since it
    // was not the stored choice.
    const bool changed = engine::Catalogue::Language() != language ||
                         engine::Preferences::GetString(kLanguageKey) != language;
    engine::Preferences::SetString(kLanguageKey, language);
    engine::Catalogue::SetLanguage(language);
    if (changed) g_changed.Raise();
}

void PlayerSettings::ApplyLanguage() {
    engine::Catalogue::SetLanguage(Language());
}

bool PlayerSettings::IsLargeText() {
    return Read(kLargeTextKey, false);
}

void PlayerSettings::SetIsLargeText(bool large) {
    // Set before Write, whose event may make handlers measure text, so they see the new scale.
    engine::Text::SetReadingScale(large ? kLargeTextScale : 1.f);
    Write(kLargeTextKey, false, large);
}

void PlayerSettings::ApplyTextSize() {
    engine::Text::SetReadingScale(IsLargeText() ? kLargeTextScale : 1.f);
}

engine::Event<>& PlayerSettings::Changed() {
    return g_changed;
}
