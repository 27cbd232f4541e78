// services/favorite_button.h: FavoriteButton, a button that opens the game's
// store page (and so counts the game as rated, like the rating prompt).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

class FavoriteButton : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick() override;
};
