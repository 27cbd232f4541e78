// screens/show_hidable.h: ShowHidable, the base of every panel. A panel is
// visible exactly while its scene object is active. Showing activates the
// object and plays the animator state "Show"; hiding plays "Hide" and
// deactivates the object at its end. The end of an animation is noticed by
// polling the animator once per frame through a LateCall.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/animator.h"

enum class ShowState : std::int32_t {
    ShowAnimation = 0,
    Show = 1,
    HideAnimation = 2,
    Hide = 3,
};

const char* ToString(ShowState state);

class IShowHideable {
public:
    virtual ~IShowHideable() = default;
    // Raised with the panel and the new value of Showing.
    virtual engine::Event<IShowHideable&, bool>& ShowStateChanged() = 0;
    virtual bool Showing() const = 0;
    virtual ::ShowState CurrentShowState() const = 0;
    virtual void Show(bool animate = true, std::function<void()> onFinished = {}) = 0;
    virtual void Hide(bool animate = true, std::function<void()> onFinished = {}) = 0;
};

class LateCall;

class ShowHidable : public engine::Component, public IShowHideable {
public:
    static int SHOW_HASH();
    static int HIDE_HASH();

    engine::Event<IShowHideable&, bool>& ShowStateChanged() final { return _showStateChanged; }
    // Whether the panel's own object is active (its own flag, not its parents').
    bool Showing() const final;
    ::ShowState CurrentShowState() const final { return currentShowState; }

    // Showing a visible panel, or hiding a hidden one, is an invalid operation.
    void Show(bool animate = true, std::function<void()> completed = {}) override;
    void Hide(bool animate = true, std::function<void()> completed = {}) override;

    void Dump(nlohmann::json& entry) const override;

protected:
    virtual void OnShowCompleted() {}
    virtual void OnHideCompleted() {}
    void OnEnable() override;
    void OnDisable() override;

    void SetShowing(bool showing);
    void SetCurrentShowState(::ShowState state);

    engine::Ref<engine::Animator> anim;
    std::vector<engine::Ref<engine::SceneObject>> dependObjects;
    ::ShowState currentShowState = ::ShowState::Hide;

private:
    bool AnimationDone(int hash) const;
    // Plays the state and runs `finish` once it has reached its end (at once
    // without animation or animator).
    void PlayThenFinish(bool animate, int stateHash, std::function<void()> finish);

    engine::Event<IShowHideable&, bool> _showStateChanged;
    // The wait for the end of the animation playing now, if any.
    engine::Ref<LateCall> _pendingFinish;

    template <class>
    friend struct engine::SceneFields;
};
