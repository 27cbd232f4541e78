// screens/time_out_progress_bar.h: TimeOutProgressBar, a fill bar that empties
// over _maxTimeOut seconds from each activation, then raises TimeOut and
// hides itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

class TimeOutProgressBar : public engine::Component {
public:
    engine::Event<TimeOutProgressBar&> TimeOut;

    float MaxTimeOut() const { return _maxTimeOut; }
    void SetMaxTimeOut(float seconds) { _maxTimeOut = seconds; }
    float CurrentTimeOut = 0.f;
    // The remaining share of the time, as the image's fill amount.
    float Normalized() const;
    void SetNormalized(float value);

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::Image> _progressImage;
    float _maxTimeOut = 5.f;

    template <class>
    friend struct engine::SceneFields;
};
