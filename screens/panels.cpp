#include "screens/panels.h"

#include "engine/ui/canvas.h"

float LoadingPanel::Speed() const {
    return anim ? anim->speed() : 1.f;
}

void LoadingPanel::SetSpeed(float speed) {
    if (anim) anim->SetSpeed(speed);
}

// Set before the state changes: a show without animation completes inside
// the call, and its completion may already hide the cover again.
void LoadingPanel::Show(bool animate, std::function<void()> completed) {
    if (!Showing()) TakeTouches(true);
    ShowHidable::Show(animate, std::move(completed));
}

void LoadingPanel::Hide(bool animate, std::function<void()> completed) {
    if (Showing()) TakeTouches(false);
    ShowHidable::Hide(animate, std::move(completed));
}

void LoadingPanel::TakeTouches(bool take) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(take);
}

void TutorialPanel::Exit() {
    Hide(true, {});
}
