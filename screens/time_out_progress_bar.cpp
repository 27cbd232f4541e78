/*
 * Counts CurrentTimeOut down from the full duration and writes its share into the image: with 5
 * seconds in all and 4 left, the fill is 0.8.
 */
#include "screens/time_out_progress_bar.h"

#include <algorithm>

#include "engine/core/runtime.h"

float TimeOutProgressBar::Normalized() const {
    return _progressImage ? _progressImage->fillAmount() : 0.f;
}

void TimeOutProgressBar::SetNormalized(float value) {
    if (_progressImage) _progressImage->SetFillAmount(value);
}

void TimeOutProgressBar::OnEnable() {
    CurrentTimeOut = _maxTimeOut;
}

void TimeOutProgressBar::Update() {
    CurrentTimeOut = std::max(0.f, CurrentTimeOut - engine::Time::DeltaTime());
    // A bar without a duration has run out at once.
    SetNormalized(_maxTimeOut > 0.f ? CurrentTimeOut / _maxTimeOut : 0.f);
    if (Normalized() <= 0.f) {
        // Raised before the object is switched off, so handlers run while the bar is still active.
        if (TimeOut.HasSubscribers()) TimeOut.Raise(*this);
        sceneObject().SetActive(false);
    }
}
