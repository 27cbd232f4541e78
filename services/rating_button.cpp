/*
 * Builds the store address for the platform and keeps the rated flag in the preferences, which the
 * rating prompt checks before it may appear.
 */
#include "services/rating_button.h"

#include "engine/device/device.h"
#include "levels/pref_manager.h"
#include "services/game_settings.h"

namespace {
constexpr const char* kRatedKey = "Rated";
constexpr const char* kIosStorePage = "https://apps.apple.com/app/id";
} // namespace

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
    // Set on opening the page, whether or not a rating follows there.
    SetRated(true);
}
