// screens/rating_popup.h: the rating prompt and the store link. The prompt
// may appear once the total game count passes "Rating_NEXT_MIN_COUNT" (5
// until "later" moves it 50 games on), and never again once the player has
// gone to the store page ("Rated" is 1).
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "screens/show_hidable.h"

class RatingPopUp : public ShowHidable {
public:
    static constexpr int MIN_GAME_COUNT_AT_START = 5;
    static constexpr int MIN_GAME_COUNT_AFTER_LATER = 50;

    static bool Available();

    void OnClickRate();
    void OnClickLater();

private:
    static int NEXT_MIN_COUNT();
    static void SetNEXT_MIN_COUNT(int count);
};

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
