/*
 * A click flips the stored switch and leaves the icon alone; the icon follows through the
 * SoundStateChanged event, to which the button listens while enabled.
 */
#include "services/sound_button.h"

#include "support/audio_manager.h"

void SoundButton::Awake() {
    _button = GetComponent<engine::Button>();
    // The event reports changes alone, so the starting icon is read here.
    Refresh(AudioManager::IsSoundEnable());
}

void SoundButton::OnEnable() {
    AudioManager::SoundStateChanged().Subscribe(this, &SoundButton::Refresh);
}

void SoundButton::OnDisable() {
    AudioManager::SoundStateChanged().Unsubscribe(this, &SoundButton::Refresh);
}

void SoundButton::OnPointerClick() {
    AudioManager::SetIsSoundEnable(!AudioManager::IsSoundEnable());
}

void SoundButton::Refresh(bool enabled) {
    if (!_button) return;
    if (engine::Image* image = _button->image())
        image->SetSprite(_soundEnableAndDisableSprites[enabled ? 0 : 1]);
}
