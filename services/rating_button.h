// services/rating_button.h: RatingButton, the store link. Opening it takes
// the player to the game's store page and remembers that they went to rate
// ("Rated" is 1, once the page really opened), after which the rating prompt
// never appears again. The link exists only where the game has a store page:
// elsewhere the scenes build no store button.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

class RatingButton : public engine::Component, public engine::IPointerClickHandler {
public:
    static bool Rated();
    // Whether this platform has a store page for the game: iOS (the phone
    // build on an iPhone or iPad) and Android. A desktop or another browser
    // has none, and no rating is asked for there.
    static bool StoreAvailable();
    // Opens the game's store page and, once it opened, remembers that the
    // player went to rate. Without a store page it does nothing.
    static void OpenUrl();
    // The store page of this game on the running platform.
    static std::string StoreUrl();

    void OnPointerClick() override { OpenUrl(); }

private:
    static void SetRated(bool rated);
};
