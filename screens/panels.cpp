#include "screens/panels.h"

float LoadingPanel::Speed() const {
    return anim ? anim->speed() : 1.f;
}

void LoadingPanel::SetSpeed(float speed) {
    if (anim) anim->SetSpeed(speed);
}

void TutorialPanel::Exit() {
    Hide(true, {});
}
