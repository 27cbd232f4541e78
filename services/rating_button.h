// services/rating_button.h: RatingButton, the store link. Opening it takes
// the player to the game's store page and remembers that they went to rate
// ("Rated" is 1), after which the rating prompt never appears again.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

class RatingButton : public engine::Component, public engine::IPointerClickHandler {
public:
    static bool Rated();
    // Opens the game's store page and remembers that the player went to rate.
    static void OpenUrl();
    // The store page of this game on the running platform.
    static std::string StoreUrl();

    void OnPointerClick() override { OpenUrl(); }

private:
    static void SetRated(bool rated);
};
