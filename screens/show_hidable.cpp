/*
 * Runs a panel's show and hide as two steps around an optional animation. Show and Hide check the
 * active flag, enter the animation state, and hand PlayThenFinish a closure that enters the final
 * state, calls the hook and then the caller's callback. SetCurrentShowState ties the state to the
 * scene object's active flag through SetShowing, which raises the event. One LateCall at a time
 * waits for the animator, so a newer request replaces the older wait.
 */
#include "screens/show_hidable.h"

#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "support/late_call.h"

const char* ToString(ShowState state) {
    switch (state) {
    case ShowState::ShowAnimation:
        return "ShowAnimation";
    case ShowState::Show:
        return "Show";
    case ShowState::HideAnimation:
        return "HideAnimation";
    case ShowState::Hide:
        return "Hide";
    }
    // Reached only by a value outside the four enumerators.
    return "Hide";
}

int ShowHidable::SHOW_HASH() {
    static const int hash = engine::Animator::StringToHash("Show");
    return hash;
}

int ShowHidable::HIDE_HASH() {
    static const int hash = engine::Animator::StringToHash("Hide");
    return hash;
}

bool ShowHidable::Showing() const {
    return sceneObject().activeSelf();
}

void ShowHidable::SetShowing(bool showing) {
    if (sceneObject().activeSelf() == showing) return;
    // Enable and disable steps run inside SetActive, before the event.
    sceneObject().SetActive(showing);
    _showStateChanged.Raise(*this, showing);
}

void ShowHidable::SetCurrentShowState(::ShowState state) {
    if (state == currentShowState) return;
    if ((state == ::ShowState::ShowAnimation || state == ::ShowState::Show) && !Showing())
        SetShowing(true);
    else if (state == ::ShowState::Hide && Showing())
        SetShowing(false);
    // Stored after SetShowing, so handlers of the event still read the previous state: on a first
    // show they see Showing true and the state Hide.
    currentShowState = state;
}

bool ShowHidable::AnimationDone(int hash) const {
    if (!anim) return true;
    auto info = anim->GetCurrentAnimatorStateInfo(0);
    // The hash test keeps another state's end from counting; the wanted state passes from 99% of
    // its length.
    return info.shortNameHash == hash && info.normalizedTime >= 0.99f;
}

void ShowHidable::PlayThenFinish(bool animate, int stateHash, std::function<void()> finish) {
    // A new show or hide ends the wait for the last one's animation.
    if (LateCall* pending = _pendingFinish.Get()) {
        _pendingFinish.Reset();
        pending->Cancel();
    }
    if (animate && anim) {
        anim->Play(stateHash);
        // The wait belongs to the panel's own object: deactivated first, it
        // never finishes.
        LateCall& call = LateCall::Create(engine::Ref<engine::SceneObject>(sceneObject()));
        _pendingFinish = &call;
        call.Call([this, stateHash] { return AnimationDone(stateHash); },
                  [this, finish = std::move(finish)] {
                      // Cleared before finish, because the caller's callback may start another
                      // show or hide and store a new wait, which a later reset would drop.
                      _pendingFinish.Reset();
                      finish();
                  });
    } else {
        finish();
    }
}

void ShowHidable::Show(bool animate, std::function<void()> completed) {
    // The object stays active through HideAnimation, so Show throws there too until the hide has
    // finished.
    if (Showing()) throw engine::InvalidOperationError();
    SetCurrentShowState(::ShowState::ShowAnimation);
    PlayThenFinish(animate, SHOW_HASH(), [this, completed] {
        SetCurrentShowState(::ShowState::Show);
        OnShowCompleted();
        if (completed) completed();
    });
}

void ShowHidable::Hide(bool animate, std::function<void()> completed) {
    if (!Showing()) throw engine::InvalidOperationError();
    SetCurrentShowState(::ShowState::HideAnimation);
    PlayThenFinish(animate, HIDE_HASH(), [this, completed] {
        SetCurrentShowState(::ShowState::Hide);
        OnHideCompleted();
        if (completed) completed();
    });
}

void ShowHidable::OnEnable() {
    for (auto& o : dependObjects)
        if (o) o->SetActive(true);
}

void ShowHidable::OnDisable() {
    for (auto& o : dependObjects)
        if (o) o->SetActive(false);
}

void ShowHidable::Dump(nlohmann::json& entry) const {
    entry["panel"] = ToString(currentShowState);
}
