/*
 * Polls a condition from a routine, then runs the callback and destroys the component or its
 * object. Finishing and cancelling share CompleteAndDestroy.
 */
#include "support/late_call.h"

#include "engine/core/runtime.h"

LateCall& LateCall::Create(const engine::Ref<engine::SceneObject>& host) {
    if (host) return host->AddComponent<LateCall>();
    auto& own = engine::SceneObject::Create("LateCall");
    auto& call = own.AddComponent<LateCall>();
    // Records that the object was made here, so the end removes it whole; a caller's host loses
    // just this component.
    call._isMineSceneObject = true;
    return call;
}

void LateCall::Call(Condition condition, std::function<void()> onFinished) {
    std::function<void()> wrapper = [this, onFinished] { CompleteAndDestroy(onFinished); };
    StartRoutine(CallAfterConditionCor(std::move(condition), std::move(wrapper)));
}

engine::Routine LateCall::CallAfterConditionCor(Condition condition,
                                                std::function<void()> onFinished) {
    if (!condition) co_return;
    while (!condition())
        co_await engine::NextFrame();
    onFinished();
}

void LateCall::Cancel() {
    // Stopped first, so the waiting routine cannot go on to run its callback; the empty function
    // passed next is skipped.
    StopAllRoutines();
    CompleteAndDestroy({});
}

void LateCall::CompleteAndDestroy(const std::function<void()>& onFinished) {
    if (onFinished) onFinished();
    if (_isMineSceneObject)
        engine::Destroy(sceneObject());
    else
        engine::Destroy(*this);
}
