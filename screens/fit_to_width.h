// screens/fit_to_width.h: FitToWidth, which keeps a one-line label's text
// inside its box: a title longer than the box ("Daily · 3 Jan 2027") is set
// smaller, down to a floor, and a short one keeps the size the scene gave.
// It takes the label on its own object at creation and looks again whenever
// the text or the box changes.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

class FitToWidth : public engine::Component {
public:
    // The smallest size, as a share of the scene's.
    float floor = 0.55f;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Text> _text;
    float _size = 0.f;
    std::string _fitted;
    float _fittedWidth = -1.f;
};
