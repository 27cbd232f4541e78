// levels/scene_loader.h: SceneLoader, a component of a start scene that loads
// its named scene on its first frame, with no cover (nothing is left to
// load by then).
#pragma once

#include <string>

#include "engine/core/component.h"

namespace MyGame {

class SceneLoader : public engine::Component {
protected:
    void Start() override;

private:
    std::string _sceneName;

    template <class>
    friend struct engine::SceneFields;
};

} // namespace MyGame
