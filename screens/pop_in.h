// screens/pop_in.h: PopIn, a small pop when its object appears (the stars of
// the level complete panel).
#pragma once

#include "engine/core/component.h"

class PopIn : public engine::Component {
protected:
    void OnEnable() override;
    void Update() override;

private:
    float _time = 1.f;
};
