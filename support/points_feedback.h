// support/points_feedback.h: PointsFeedback, a short-lived points label
// ("+5") that removes its object _lifeTime seconds after its creation.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

class PointsFeedback : public engine::Component {
public:
    int Value() const { return _value; }
    // Shows "+" and the value when it is above zero; zero and below show "-"
    // followed by the value as written ("-0", "--3").
    void SetValue(int value);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> _text;
    float _lifeTime = 3.f;
    int _value = 0;

    template <class>
    friend struct engine::SceneFields;
};
