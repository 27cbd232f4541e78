/*
 * Maps each setting to its stored value and keeps one button's look in step with it. A press goes
 * through OnPointerClick to SetValue and does not redraw anything itself; the look follows when
 * the sound or settings event calls Refresh. The subscriptions last from OnEnable to OnDisable.
 */
#include "screens/setting_switch.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/device/device.h"
#include "engine/text/catalogue.h"
#include "engine/ui/button.h"
#include "support/audio_manager.h"
#include "support/player_settings.h"

bool SettingSwitch::Value(Setting setting) {
    switch (setting) {
    case Setting::Sound:
        return AudioManager::IsSoundEnable();
    case Setting::Music:
        return PlayerSettings::IsMusicEnable();
    case Setting::Vibration:
        return PlayerSettings::IsVibrationEnable();
    case Setting::ReducedMotion:
        return PlayerSettings::ReducedMotion();
    case Setting::LargeText:
        return PlayerSettings::IsLargeText();
    }
    // Reached by a value outside the enumerators; the switch has no default, so compilers can warn
    // when a new setting lacks a case.
    return false;
}

void SettingSwitch::SetValue(Setting setting, bool on) {
    switch (setting) {
    case Setting::Sound:
        AudioManager::SetIsSoundEnable(on);
        break;
    case Setting::Music:
        PlayerSettings::SetIsMusicEnable(on);
        break;
    case Setting::Vibration:
        PlayerSettings::SetIsVibrationEnable(on);
        break;
    case Setting::ReducedMotion:
        PlayerSettings::SetIsReducedMotionChosen(on);
        break;
    case Setting::LargeText:
        PlayerSettings::SetIsLargeText(on);
        break;
    }
}

std::string_view SettingSwitch::Name(Setting setting) {
    switch (setting) {
    case Setting::Sound:
        return "Sound";
    case Setting::Music:
        return "Music";
    case Setting::Vibration:
        return "Vibration";
    case Setting::ReducedMotion:
        return "ReducedMotion";
    case Setting::LargeText:
        return "LargeText";
    }
    return "";
}

void SettingSwitch::Awake() {
    _button = GetComponent<engine::Button>();
    Refresh();
}

void SettingSwitch::OnEnable() {
    AudioManager::SoundStateChanged().Subscribe(this, &SettingSwitch::OnSoundChanged);
    PlayerSettings::Changed().Subscribe(this, &SettingSwitch::Refresh);
    // Changes made while the switch was disabled reached no listener here, so the look is brought
    // up to date now.
    Refresh();
}

void SettingSwitch::OnDisable() {
    AudioManager::SoundStateChanged().Unsubscribe(this, &SettingSwitch::OnSoundChanged);
    PlayerSettings::Changed().Unsubscribe(this, &SettingSwitch::Refresh);
}

void SettingSwitch::OnPointerClick() {
    // This handler is separate from the button's own click event, so it has to ask for itself
    // whether presses count.
    if (_button && !_button->interactable()) return;
    // Value gives reduced motion as it is in effect, which the system can turn on too; the flip
    // has to start from the player's own choice, the one SetValue writes.
    const bool now = _setting == Setting::ReducedMotion ? PlayerSettings::IsReducedMotionChosen()
                                                        : Value(_setting);
    SetValue(_setting, !now);
}

void SettingSwitch::Refresh() {
    const bool on = Value(_setting);
    if (_face) _face->SetColor(on ? _onFace : _offFace);
    if (_caption) {
        _caption->SetText(engine::Tr(on ? "settings.on" : "settings.off"));
        _caption->SetColor(on ? _onText : _offText);
    }
    // The system's wish for less motion is the system's to take back.
    if (_button && _setting == Setting::ReducedMotion)
        _button->SetInteractable(!engine::Device::PrefersReducedMotion());
}

void SettingSwitch::Dump(nlohmann::json& entry) const {
    entry["switch"] = {{"setting", Name(_setting)}, {"on", Value(_setting)}};
}
