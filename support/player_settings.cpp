#include "support/player_settings.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/storage/preferences.h"

namespace {

constexpr const char* kMusicKey = "IsMusicEnable";
constexpr const char* kVibrationKey = "IsVibrationEnable";
constexpr const char* kReducedMotionKey = "IsReducedMotion";

engine::Event<> g_changed;
engine::ResetHook reset([] { g_changed.Clear(); });

bool Read(const char* key, bool fallback) {
    return engine::Preferences::GetInt(key, fallback ? 1 : 0) == 1;
}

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

engine::Event<>& PlayerSettings::Changed() {
    return g_changed;
}
