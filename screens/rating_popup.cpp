#include "screens/rating_popup.h"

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
    if (RatingButton::Rated()) return false;
    return NEXT_MIN_COUNT() < MyGame::GameManager::TOTAL_GAME_COUNT();
}

void RatingPopUp::OnClickRate() {
    RatingButton::OpenUrl();
    Hide(true, {});
}

void RatingPopUp::OnClickLater() {
    SetNEXT_MIN_COUNT(MyGame::GameManager::TOTAL_GAME_COUNT() + MIN_GAME_COUNT_AFTER_LATER);
    Hide(true, {});
}
