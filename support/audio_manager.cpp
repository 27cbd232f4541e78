/*
 * Stores the sound switch in the preferences and turns control presses and settings changes into
 * sound. The static calls read the store afresh each time and announce changes through one shared
 * event. The registered instance listens for presses and settings changes while enabled; the music
 * also waits for the delayed BeginMusic to set _musicDue.
 */
#include "support/audio_manager.h"

#include "engine/audio/audio.h"
#include "engine/audio/clip_synth.h"
#include "engine/render/camera.h"
#include "engine/storage/preferences.h"
#include "engine/ui/event_system.h"
#include "support/player_settings.h"

namespace {
constexpr const char* kSoundKey = "IsSoundEnable";
// The music comes in a moment after the game starts, not over its first
// frame (which it would also delay: the loop is made in code).
constexpr float kMusicDelaySeconds = 0.8f;
engine::Event<bool> g_soundStateChanged;
engine::ResetHook reset([] { g_soundStateChanged.Clear(); });
} // namespace

bool AudioManager::IsSoundEnable() {
    // A missing key reads as 1, so sound starts on; a stored value other than 1 reads as off.
    return engine::Preferences::GetInt(kSoundKey, 1) == 1;
}

void AudioManager::SetIsSoundEnable(bool enable) {
    if (IsSoundEnable() == enable) return;
    engine::Preferences::SetInt(kSoundKey, enable ? 1 : 0);
    // Raised after the write, so a handler that calls IsSoundEnable sees the new value.
    g_soundStateChanged.Raise(enable);
}

engine::Event<bool>& AudioManager::SoundStateChanged() {
    return g_soundStateChanged;
}

void AudioManager::OnInit() {
    _pressClip = engine::ClipSynth::Press();
    Invoke(&AudioManager::BeginMusic, kMusicDelaySeconds);
}

void AudioManager::BeginMusic() {
    _musicDue = true;
    RefreshMusic();
}

void AudioManager::OnEnable() {
    // A later copy is enabled too before its object goes; subscribing it would double the press
    // sounds.
    if (Instance() != this) return;
    engine::EventSystem::Pressed().Subscribe(this, &AudioManager::OnControlPressed);
    PlayerSettings::Changed().Subscribe(this, &AudioManager::RefreshMusic);
}

void AudioManager::OnDisable() {
    engine::EventSystem::Pressed().Unsubscribe(this, &AudioManager::OnControlPressed);
    PlayerSettings::Changed().Unsubscribe(this, &AudioManager::RefreshMusic);
}

void AudioManager::OnControlPressed(engine::SceneObject&) {
    if (!_pressClip || !IsSoundEnable()) return;
    engine::Camera* camera = engine::Camera::main();
    engine::Audio::PlayClipAtPoint(
        _pressClip, camera ? camera->transform().position() : engine::Vector3{}, kPressVolume);
}

// Runs on every settings change, not just the music switch's, so PlayMusic may be called again
// with the same clip.
void AudioManager::RefreshMusic() {
    // Before the first entry the switch only waits for it.
    if (!_musicDue) return;
    if (!PlayerSettings::IsMusicEnable()) {
        engine::Audio::StopMusic();
        return;
    }
    if (!_musicClip) _musicClip = engine::ClipSynth::Music();
    engine::Audio::PlayMusic(_musicClip, kMusicVolume);
}
