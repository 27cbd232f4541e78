// The rating prompt's pacing, the store link on each platform, and the
// buttons that lead to the store (or to nothing yet).
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/platform/services.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "levels/game_manager.h"
#include "screens/rating_popup.h"
#include "services/favorite_button.h"
#include "services/game_settings.h"
#include "services/leadersboard_button.h"
#include "services/rating_button.h"

namespace {

struct Store : ::testing::Test {
    engine::Runtime rt;
    Store() {
        engine::Preferences::ResetForTests();
        engine::StartServices(
            rt, engine::ServiceSetup().Fresh().Assets(std::string(OBVERSE_SOURCE_DIR) + "/assets"));
    }
    ~Store() override {
        engine::Preferences::ResetForTests();
        engine::Device::Reset();
        engine::Assets::Reset();
    }
    static void Games(int total) { MyGame::GameManager::SetTOTAL_GAME_COUNT(total); }
    template <class T>
    T& Make() {
        engine::BuildScope scope;
        return engine::SceneObject::Create("Button").AddComponent<T>();
    }
};

TEST_F(Store, AFreshInstallAsksFromTheSixthGame) {
    for (int total = 0; total <= 8; ++total) {
        Games(total);
        EXPECT_EQ(RatingPopUp::Available(), total >= 6) << total;
    }
}

TEST_F(Store, LaterPutsTheNextAskFiftyGamesOn) {
    Games(20);
    // The prompt's own later button, on a panel without an animator.
    auto& prompt = Make<RatingPopUp>(); // made visible
    prompt.OnClickLater();
    EXPECT_FALSE(prompt.Showing());
    EXPECT_EQ(engine::Preferences::GetInt("Rating_NEXT_MIN_COUNT", 0), 70);
    for (int total : {21, 50, 70}) {
        Games(total);
        EXPECT_FALSE(RatingPopUp::Available()) << total;
    }
    Games(71);
    EXPECT_TRUE(RatingPopUp::Available());
}

TEST_F(Store, OnceTheStorePageWasOpenedItNeverAsksAgain) {
    auto& favorite = Make<FavoriteButton>();
    favorite.OnPointerClick();
    EXPECT_EQ(engine::Preferences::GetInt("Rated", 0), 1);
    for (int total : {0, 6, 71, 1000}) {
        Games(total);
        EXPECT_FALSE(RatingPopUp::Available()) << total;
    }
}

TEST_F(Store, TheLinkFollowsThePlatform) {
    engine::Device::SetPlatformForTests(engine::DevicePlatform::Android);
    engine::Device::SetApplicationIdentifier("a.b.c");
    EXPECT_EQ(RatingButton::StoreUrl(), "market://details?id=a.b.c");
    const std::string iosId = GameSettings::Default()._iosAppId;
    ASSERT_FALSE(iosId.empty());
    for (auto platform : {engine::DevicePlatform::IPhone, engine::DevicePlatform::Linux,
                          engine::DevicePlatform::Web}) {
        engine::Device::SetPlatformForTests(platform);
        const std::string url = RatingButton::StoreUrl();
        EXPECT_EQ(url.substr(url.size() - iosId.size()), iosId) << url;
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    }
}

TEST_F(Store, TheFavoriteButtonOpensTheRatingPromptsPageAndTheLeaderboardNothing) {
    engine::Device::SetPlatformForTests(engine::DevicePlatform::Android);
    engine::Device::SetApplicationIdentifier("a.b.c");
    Make<LeadersboardButton>().OnPointerClick();
    EXPECT_TRUE(engine::Device::OpenedUrls().empty());
    EXPECT_FALSE(RatingButton::Rated());

    Make<FavoriteButton>().OnPointerClick();
    Make<RatingPopUp>().OnClickRate();
    // Both went to the same page; the browser was never started.
    ASSERT_EQ(engine::Device::OpenedUrls().size(), 2u);
    EXPECT_EQ(engine::Device::OpenedUrls()[0], "market://details?id=a.b.c");
    EXPECT_EQ(engine::Device::OpenedUrls()[1], engine::Device::OpenedUrls()[0]);
    EXPECT_TRUE(RatingButton::Rated());
}

} // namespace
