// The player's sound switch and its button.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/texture.h"
#include "engine/storage/preferences.h"
#include "services/scene_fields.h"
#include "services/sound_button.h"
#include "support/audio_manager.h"

namespace {

// Records what the sound switch raises in changes, in order, so a test can check both how often
// and with which value. The Runtime is declared first: it is built before the sprites and the
// subscription and destroyed after them.
struct SoundSwitch : ::testing::Test {
    engine::Runtime rt;
    std::vector<bool> changes;
    engine::EventToken token;
    std::shared_ptr<engine::Sprite> on = engine::Sprite::Create(engine::Texture::Create(4, 4));
    std::shared_ptr<engine::Sprite> off = engine::Sprite::Create(engine::Texture::Create(4, 4));

    SoundSwitch() {
        // The stored switch outlives one test, so it is wiped before the test and again in the
        // destructor.
        engine::Preferences::ResetForTests();
        token =
            AudioManager::SoundStateChanged().Subscribe([this](bool v) { changes.push_back(v); });
    }
    ~SoundSwitch() override { engine::Preferences::ResetForTests(); }

    SoundButton& MakeButton() {
        engine::BuildScope scope;
        auto& o = engine::SceneObject::Create("Sound");
        o.AddComponent<engine::Image>();
        o.AddComponent<engine::Button>();
        auto& b = o.AddComponent<SoundButton>();
        // The sprites are handed over while the BuildScope is still open. It closes on return, and
        // the caller gets a button that already shows its sprite without a frame being run.
        engine::SceneFields<SoundButton>::SetSprites(b, on, off);
        return b;
    }
    const engine::Sprite* Shown(SoundButton& b) {
        return b.GetComponent<engine::Button>()->image()->sprite().get();
    }
};

} // namespace

TEST_F(SoundSwitch, FreshInstallIsOnAndTheButtonShowsSpriteZero) {
    EXPECT_TRUE(AudioManager::IsSoundEnable());
    SoundButton& b = MakeButton();
    EXPECT_EQ(Shown(b), on.get());
}

TEST_F(SoundSwitch, TwoClicksStoreZeroThenOneAndRaiseTwice) {
    SoundButton& b = MakeButton();
    b.OnPointerClick();
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(engine::Preferences::GetInt("IsSoundEnable", -1), 0);
    EXPECT_EQ(Shown(b), off.get());
    b.OnPointerClick();
    EXPECT_EQ(engine::Preferences::GetInt("IsSoundEnable", -1), 1);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(Shown(b), on.get());
}

// A fresh store already counts as on, so writing true changes nothing and no event follows.
TEST_F(SoundSwitch, WritingTheCurrentValueRaisesNothing) {
    AudioManager::SetIsSoundEnable(true);
    EXPECT_TRUE(changes.empty());
}

// Being non-zero is not enough to count as on: 2 reads as off, so the click moves to on, stores 1
// and raises a single true.
TEST_F(SoundSwitch, AStoredTwoReadsOffAndAClickTurnsItOn) {
    engine::Preferences::SetInt("IsSoundEnable", 2);
    EXPECT_FALSE(AudioManager::IsSoundEnable());
    MakeButton().OnPointerClick();
    EXPECT_EQ(engine::Preferences::GetInt("IsSoundEnable", -1), 1);
    EXPECT_EQ(changes, std::vector<bool>{true});
}
