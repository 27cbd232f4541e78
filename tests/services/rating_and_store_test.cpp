// The rating prompt's pacing, the store link on each platform, and the
// buttons that lead to the store (or to nothing yet).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <limits>

#include <nlohmann/json.hpp>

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
#include "tests/engine/busy_writer.h"
#include "tests/engine/storage_test_folder.h"

namespace {

struct Store : ::testing::Test {
    engine::Runtime rt;
    Store() : Store(engine::ServiceSetup().Fresh()) {}
    explicit Store(engine::ServiceSetup setup) {
        engine::Preferences::ResetForTests();
        engine::StartServices(rt, setup.Assets(std::string(OBVERSE_SOURCE_DIR) + "/assets"));
        // The pacing is asked where the game has a store page.
        engine::Device::SetPlatform(engine::DevicePlatform::IPhone);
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

// A count near the top of the range puts the next ask at the top, never
// wrapping round to a count that has long passed.
TEST_F(Store, LaterNearTheTopOfTheCountAsksAtTheTop) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        int games, next;
    } cases[] = {
        {-7, 43}, {kMax - 51, kMax - 1}, {kMax - 50, kMax}, {kMax - 49, kMax}, {kMax, kMax}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.games);
        Games(c.games);
        Make<RatingPopUp>().OnClickLater();
        EXPECT_EQ(engine::Preferences::GetInt("Rating_NEXT_MIN_COUNT", 0), c.next);
        EXPECT_FALSE(RatingPopUp::Available());
    }
}

// Two copies of the game on one data folder, each answering the prompt with
// "Later". This one's answer waits behind a busy disk while the other copy
// counts forty more games and answers too: the answer saved last is worked
// out from the count stored when it is saved, so the prompt never comes back
// before the other copy's player asked for it.
struct HomeFolder {
    storage_test::TempFolder home;
};
struct SharedFolder : HomeFolder, Store {
    // The folder is made before the store opens on it, and goes after it.
    SharedFolder() : Store(Seeded(home)) {}
    static engine::ServiceSetup Seeded(const storage_test::TempFolder& home) {
        storage_test::WriteAll(home / "prefs.json",
                               R"({"version": 1, "ints": {"TOTAL_GAME_COUNT": 20}})");
        return engine::ServiceSetup().Fresh().Data(home.path()).OpenPreferences();
    }
    nlohmann::json OnDisk() const {
        return nlohmann::json::parse(storage_test::ReadAll(home / "prefs.json"))["ints"];
    }
};

TEST_F(SharedFolder, LaterAnsweredInTwoCopiesOfTheGameNeverAsksSooner) {
    storage_test::BusyWriter busy;
    Make<RatingPopUp>().OnClickLater();
    engine::Preferences::SaveInBackground();
    EXPECT_EQ(engine::Preferences::GetInt("Rating_NEXT_MIN_COUNT", 0), 70);

    const pid_t other = ::fork();
    if (other == 0) {
        engine::Preferences::ResetForTests();
        engine::Preferences::Open(home.path());
        Games(60);
        Make<RatingPopUp>().OnClickLater();
        engine::Preferences::Close();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(OnDisk().value("Rating_NEXT_MIN_COUNT", -1), 110) << "the other copy's answer";

    EXPECT_EQ(engine::Preferences::GetInt("Rating_NEXT_MIN_COUNT", 0), 110)
        << "this copy reads its answer made on the other's count";
    busy.Release();
    engine::Preferences::FlushIfDirty();
    EXPECT_EQ(OnDisk().value("Rating_NEXT_MIN_COUNT", -1), 110);
    EXPECT_EQ(OnDisk().value("TOTAL_GAME_COUNT", -1), 60);
    for (int games : {61, 110}) {
        Games(games);
        EXPECT_FALSE(RatingPopUp::Available()) << games;
    }
    Games(111);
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
    engine::Device::SetPlatform(engine::DevicePlatform::Android);
    engine::Device::SetApplicationIdentifier("a.b.c");
    EXPECT_EQ(RatingButton::StoreUrl(), "market://details?id=a.b.c");
    const std::string iosId = GameSettings::Default()._iosAppId;
    ASSERT_FALSE(iosId.empty());
    for (auto platform : {engine::DevicePlatform::IPhone, engine::DevicePlatform::Linux,
                          engine::DevicePlatform::Web}) {
        engine::Device::SetPlatform(platform);
        const std::string url = RatingButton::StoreUrl();
        EXPECT_EQ(url.substr(url.size() - iosId.size()), iosId) << url;
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    }
}

// Only iOS and Android have a store page for the game: elsewhere nothing
// asks for a rating and a store button (were one pressed) opens nothing.
TEST_F(Store, TheStoreLinkExistsOnlyWhereThereIsAStore) {
    Games(100);
    const struct {
        engine::DevicePlatform platform;
        bool store;
    } cases[] = {{engine::DevicePlatform::IPhone, true},
                 {engine::DevicePlatform::Android, true},
                 {engine::DevicePlatform::Linux, false},
                 {engine::DevicePlatform::Web, false}};
    for (const auto& c : cases) {
        engine::Device::SetPlatform(c.platform);
        EXPECT_EQ(RatingButton::StoreAvailable(), c.store) << engine::ToString(c.platform);
        EXPECT_EQ(RatingPopUp::Available(), c.store) << engine::ToString(c.platform);
    }
    Make<FavoriteButton>().OnPointerClick();
    EXPECT_TRUE(engine::Device::OpenedUrls().empty());
    EXPECT_FALSE(RatingButton::Rated());
}

// The game counts as rated once the store page opened, not when it was
// asked for: a refused tab, or one still waiting for a touch, leaves the
// prompt free to ask again.
TEST_F(Store, RatedOnlyOnceTheStorePageOpened) {
    Games(100);
    engine::UrlOpening next = engine::UrlOpening::Failed;
    engine::Device::SetUrlOpener([&next](const std::string&) { return next; });
    Make<FavoriteButton>().OnPointerClick();
    EXPECT_FALSE(RatingButton::Rated());
    EXPECT_TRUE(RatingPopUp::Available());

    next = engine::UrlOpening::Waiting;
    Make<RatingPopUp>().OnClickRate();
    EXPECT_FALSE(RatingButton::Rated());
    engine::Device::FinishUrlOpening(true);
    EXPECT_TRUE(RatingButton::Rated());
    EXPECT_FALSE(RatingPopUp::Available());
    EXPECT_EQ(engine::Device::OpenedUrls().size(), 2u);
}

TEST_F(Store, TheFavoriteButtonOpensTheRatingPromptsPageAndTheLeaderboardNothing) {
    engine::Device::SetPlatform(engine::DevicePlatform::Android);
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
