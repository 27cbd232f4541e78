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

bool RatingButton::StoreAvailable() {
    const engine::DevicePlatform platform = engine::Device::Platform();
    return platform == engine::DevicePlatform::IPhone ||
           platform == engine::DevicePlatform::Android;
}

std::string RatingButton::StoreUrl() {
    if (engine::Device::Platform() == engine::DevicePlatform::Android)
        return "market://details?id=" + engine::Device::ApplicationIdentifier();
    return kIosStorePage + GameSettings::Default()._iosAppId;
}

void RatingButton::OpenUrl() {
    if (!StoreAvailable()) return;
    // A link the browser refused (or that waited for a touch that never
    // opened it) leaves the prompt free to ask again later.
    engine::Device::OpenUrl(StoreUrl(), [](bool opened) {
        if (opened) SetRated(true);
    });
}
