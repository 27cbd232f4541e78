// services/scene_fields.h: the one way scenes and tests set the scene fields
// of the services (the sound switch's two icons), which stay private to
// everyone else. A second specialisation elsewhere would clash.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "services/sound_button.h"

template <>
struct engine::SceneFields<SoundButton> {
    static void SetSprites(SoundButton& b, std::shared_ptr<engine::Sprite> on,
                           std::shared_ptr<engine::Sprite> off) {
        b._soundEnableAndDisableSprites = {std::move(on), std::move(off)};
    }
};
