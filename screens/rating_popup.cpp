#include "screens/rating_popup.h"

#include <limits>

#include "levels/game_manager.h"
#include "levels/pref_manager.h"
#include "services/rating_button.h"

namespace {
constexpr const char* kNextMinCountKey = "Rating_NEXT_MIN_COUNT";
} // namespace

int RatingPopUp::NEXT_MIN_COUNT() {
    return PrefManager::GetInt(kNextMinCountKey, MIN_GAME_COUNT_AT_START);
}
void RatingPopUp::SetNEXT_MIN_COUNT(int count) {
    PrefManager::SetInt(kNextMinCountKey, count);
}

bool RatingPopUp::Available() {
    if (RatingButton::Rated() || !RatingButton::StoreAvailable()) return false;
    return NEXT_MIN_COUNT() < MyGame::GameManager::TOTAL_GAME_COUNT();
}

void RatingPopUp::OnClickRate() {
    RatingButton::OpenUrl();
    Hide(true, {});
}

void RatingPopUp::OnClickLater() {
    // Another copy of the game on the same data folder may count games, or
    // answer its own prompt, before this answer reaches the disk: the next
    // ask is worked out from the count stored at that moment, so it never
    // lands before what the other copy asked for. A stored count near the
    // top of the range puts the next ask at the top rather than wrapping.
    PrefManager::Apply({engine::pref::Add{.key = kNextMinCountKey,
                                          .amount = MIN_GAME_COUNT_AFTER_LATER,
                                          .from = "TOTAL_GAME_COUNT"}});
    Hide(true, {});
}
