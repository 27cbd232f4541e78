// editor/play_test_return.h: LevelEditor::PlayTestReturn, the way back from a
// play test. It sits in the play scene and does nothing unless the scene was
// launched from the editor (the launch request's GameType is Editor): then
// the Escape key, or the optional back button it shows, opens the editor
// again with the tested level loaded. It hears only an Escape that closed no
// panel (engine/ui/control_keys.h): one press does one thing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace LevelEditor {

class PlayTestReturn : public engine::Component {
public:
    static constexpr const char* EDITOR_SCENE = "Editor";

    // Whether this play scene is an editor play test.
    static bool IsPlayTest();

    // Bound to the back button: the editor, with the tested level. Nothing
    // outside a play test, and nothing once the way back is under way.
    void OnClickBackToEditor();

protected:
    void Awake() override;
    void Update() override;

private:
    template <class>
    friend struct engine::SceneFields;

    // Shown only during a play test; may be absent.
    engine::Ref<engine::SceneObject> _backButton;
    bool _leaving = false;
};

} // namespace LevelEditor
