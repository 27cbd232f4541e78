// services/sound_button.h: SoundButton, the on/off button of the sound switch.
// It shows sprite 0 while sound is on and sprite 1 while it is off.
#pragma once

#include <array>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"

class SoundButton : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh(bool enabled);

    std::array<std::shared_ptr<engine::Sprite>, 2> _soundEnableAndDisableSprites;
    engine::Ref<engine::Button> _button;

    template <class>
    friend struct engine::SceneFields;
};
