// screens/rating_popup.h: RatingPopUp, the rating prompt. The prompt
// may appear once the total game count passes "Rating_NEXT_MIN_COUNT" (5
// until "later" moves it 50 games on), and never again once the player has
// gone to the store page ("Rated" is 1).
#pragma once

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
