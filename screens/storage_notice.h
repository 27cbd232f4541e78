// screens/storage_notice.h: StorageNotice, the play screen's one line that
// says the player's progress is not being kept: shown while the last attempt
// to store it was refused (a browser whose storage is full or off), with the
// reason, and gone as soon as a later attempt gets through. The game plays
// on meanwhile, keeping everything in memory and trying again.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

class StorageNotice : public engine::Component {
protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::SceneObject> _line;
    engine::Ref<engine::Text> _text;

    template <class>
    friend struct engine::SceneFields;
};
