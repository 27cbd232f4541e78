// services/leadersboard_button.h: LeadersboardButton, the leaderboard's menu
// button. No leaderboard service is connected, so a click does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

class LeadersboardButton : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick() override {}
};
