#include "screens/rating_popup.h"

#include "engine/device/device.h"
#include "levels/game_manager.h"
#include "levels/pref_manager.h"
#include "services/game_settings.h"

namespace {
constexpr const char* kNextMinCountKey = "Rating_NEXT_MIN_COUNT";
constexpr const char* kRatedKey = "Rated";
constexpr const char* kIosStorePage = "https://apps.apple.com/app/id";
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

bool RatingButton::Rated() {
    return PrefManager::GetInt(kRatedKey, 0) == 1;
}
void RatingButton::SetRated(bool rated) {
    PrefManager::SetInt(kRatedKey, rated ? 1 : 0);
}

std::string RatingButton::StoreUrl() {
    if (engine::Device::Platform() == engine::DevicePlatform::Android)
        return "market://details?id=" + engine::Device::ApplicationIdentifier();
    return kIosStorePage + GameSettings::Default()._iosAppId;
}

void RatingButton::OpenUrl() {
    engine::Device::OpenUrl(StoreUrl());
    SetRated(true);
}
