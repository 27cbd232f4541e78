// screens/setting_switch.h: SettingSwitch, the on/off button of one row of
// the settings card. A press flips its setting; the button shows "On" (on
// the accent face) or "Off" for the setting as it stands, whatever changed
// it (the play screen's own sound button included). Reduced motion asked
// for by the system shows "On" and cannot be switched off here.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class SettingSwitch : public engine::Component, public engine::IPointerClickHandler {
public:
    enum class Setting { Sound, Music, Vibration, ReducedMotion, LargeText };

    static bool Value(Setting setting);
    static void SetValue(Setting setting, bool on);
    static std::string_view Name(Setting setting);

    void OnPointerClick() override;
    void Dump(nlohmann::json& entry) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class>
    friend struct engine::SceneFields;

    void Refresh();
    void OnSoundChanged(bool) { Refresh(); }

    Setting _setting = Setting::Sound;
    engine::Color _onFace;
    engine::Color _offFace;
    engine::Color _onText;
    engine::Color _offText;
    engine::Button* _button = nullptr;
    engine::Image* _face = nullptr;
    engine::Text* _caption = nullptr;
};
