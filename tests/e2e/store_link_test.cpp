// The store link stands only where the game has a store page (iOS, Android)
// and counts the game as rated only once the page opened.
#include "tests/e2e/game_session.h"

namespace e2e {
namespace {

constexpr const char* kMoreArea = "UI/GamePlayPanel/LevelPanel/MoreContent";

struct StoreLink : GameSession {
    void OpenMoreArea() {
        Press("UI/GamePlayPanel/LevelPanel/More");
        Wait(0.3f);
        ASSERT_EQ(Object("UI/GamePlayPanel")["moreContent"], true);
    }
};

TEST_F(StoreLink, TheDesktopAndOtherBrowsersShowNoRateUs) {
    for (auto where : {engine::DevicePlatform::Linux, engine::DevicePlatform::Web}) {
        SCOPED_TRACE(std::string(engine::ToString(where)));
        seed = {{"TutorialShowed", 1}};
        devicePlatform = where;
        StartToMain();
        OpenMoreArea();
        EXPECT_FALSE(Shown(std::string(kMoreArea) + "/Favorite"));
        // "More levels" and "Share" have the area to themselves, side by side.
        const engine::Rect area = ScreenRect(kMoreArea);
        const engine::Rect more = ScreenRect(std::string(kMoreArea) + "/MoreLevels");
        const engine::Rect share = ScreenRect(std::string(kMoreArea) + "/Share");
        EXPECT_NEAR(more.x - area.x, area.x + area.width - (share.x + share.width), 1.f);
        EXPECT_LT(more.x + more.width, share.x);
        EXPECT_TRUE(State()["url"].empty());
    }
}

TEST_F(StoreLink, OnAnIPhoneRateUsOpensTheStorePageAndCountsTheGameRated) {
    seed = {{"TutorialShowed", 1}};
    devicePlatform = engine::DevicePlatform::IPhone;
    StartToMain();
    OpenMoreArea();
    ASSERT_TRUE(Shown(std::string(kMoreArea) + "/Favorite"));
    Press(std::string(kMoreArea) + "/Favorite");
    ASSERT_EQ(State()["url"].size(), 1u);
    EXPECT_TRUE(State()["url"][0].get<std::string>().starts_with("https://apps.apple.com/app/id"));
    EXPECT_EQ(Pref("Rated"), 1);
}

// A tab the browser refused leaves the game unrated, so the prompt may
// ask again another day.
TEST_F(StoreLink, ALinkThatDidNotOpenLeavesTheGameUnrated) {
    seed = {{"TutorialShowed", 1}};
    devicePlatform = engine::DevicePlatform::IPhone;
    StartToMain();
    engine::Device::SetUrlOpener([](const std::string&) { return engine::UrlOpening::Failed; });
    OpenMoreArea();
    Press(std::string(kMoreArea) + "/Favorite");
    EXPECT_EQ(State()["url"].size(), 1u);
    EXPECT_NE(Pref("Rated"), 1);
}

} // namespace
} // namespace e2e
