/*
 * Keeps the sound switch in the preferences, with no cached copy, and announces changes through
 * one shared event.
 */
#include "support/audio_manager.h"

#include "engine/storage/preferences.h"

namespace {
constexpr const char* kSoundKey = "IsSoundEnable";
engine::Event<bool> g_soundStateChanged;
engine::ResetHook reset([] { g_soundStateChanged.Clear(); });
} // namespace

bool AudioManager::IsSoundEnable() {
    return engine::Preferences::GetInt(kSoundKey, 1) == 1;
}

void AudioManager::SetIsSoundEnable(bool enable) {
    // Setting the current value again neither writes nor raises.
    if (IsSoundEnable() == enable) return;
    engine::Preferences::SetInt(kSoundKey, enable ? 1 : 0);
    // Raised after the store, so a listener that calls IsSoundEnable reads the new value.
    g_soundStateChanged.Raise(enable);
}

engine::Event<bool>& AudioManager::SoundStateChanged() {
    return g_soundStateChanged;
}
