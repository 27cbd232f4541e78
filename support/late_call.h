// support/late_call.h: LateCall, a throw-away component that waits, frame by
// frame, until a condition holds, runs one callback and removes itself. The
// panels use it to notice the end of their show and hide animations.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class LateCall : public engine::Component {
public:
    using Condition = std::function<bool()>;

    // On `host` when it is given and still exists; otherwise on a new scene
    // object of its own named "LateCall", which goes with it.
    static LateCall& Create(const engine::Ref<engine::SceneObject>& host = {});

    // Tests the condition at once, then once per frame; when it holds, runs
    // `onFinished` and removes this component. The wait ends for good if the
    // carrying object is deactivated or destroyed first.
    void Call(Condition condition, std::function<void()> onFinished = {});
    // Ends the wait without running the callback, and removes this component.
    void Cancel();

private:
    void CompleteAndDestroy(const std::function<void()>& onFinished);
    engine::Routine CallAfterConditionCor(Condition condition, std::function<void()> onFinished);

    bool _isMineSceneObject = false;
};
