// Every touch is answered: a touch that moves nothing dips its tile with a
// soft sound, buttons sound and look pressed or hovered, and the settings
// card's switches (sound, music, vibration, reduced motion) hold across a
// relaunch and change what the game does.
#include "tests/e2e/game_session.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/input/input.h"

namespace e2e {
namespace {

constexpr const char* kSettings = "UI/SettingsPanel";
constexpr const char* kCard = "UI/SettingsPanel/Card";

struct TouchFeel : GameSession {
    void Key(const std::string& name) { Run("key " + name + "\nframes 2\n"); }
    // The names of the sounds played since the mark, oldest first.
    std::size_t mark = 0;
    void MarkSounds() { mark = engine::Audio::Played().size(); }
    std::vector<std::string> SoundsSinceMark() const {
        std::vector<std::string> names;
        const auto& played = engine::Audio::Played();
        for (std::size_t i = mark; i < played.size(); ++i)
            names.push_back(played[i].clip->Name());
        return names;
    }
    std::optional<Coord> AnEmptyTile() const {
        std::set<std::pair<int, int>> pieces;
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o.contains("piece"))
                pieces.insert({o["piece"]["x"].get<int>(), o["piece"]["y"].get<int>()});
        for (const auto& o : state["objects"])
            if (o.contains("tile") && !pieces.count({o["tile"]["x"], o["tile"]["y"]}))
                return Coord{o["tile"]["x"].get<int>(), o["tile"]["y"].get<int>()};
        return std::nullopt;
    }
    nlohmann::json TileAt(Coord c) const {
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o.contains("tile") && o["tile"]["x"] == c.x && o["tile"]["y"] == c.y)
                return o["tile"];
        return nullptr;
    }
    // Taps the tile and plays frames until its dip is over: how deep it went
    // (1 for no dip).
    float DipOf(Coord c) {
        Run("tap-tile " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
        float deepest = 1.f;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            const nlohmann::json tile = TileAt(c);
            if (tile.contains("dip")) deepest = std::min(deepest, tile["dip"].get<float>());
        }
        return deepest;
    }
    void OpenSettings() {
        Press("UI/GamePlayPanel/LevelPanel/Settings");
        Wait(0.4f);
        ASSERT_EQ(Panel(kSettings), "Show");
    }
    nlohmann::json Switch(const char* row) const {
        return Object(std::string(kCard) + "/" + row + "/Switch");
    }
    bool On(const char* row) const { return Switch(row)["switch"]["on"].get<bool>(); }
    void Flip(const char* row) { Press(std::string(kCard) + "/" + row + "/Switch"); }
};

TEST_F(TouchFeel, ATouchThatMovesNothingDipsItsTileWithASoftTap) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    const std::optional<Coord> empty = AnEmptyTile();
    ASSERT_TRUE(empty);
    MarkSounds();
    EXPECT_LT(DipOf(*empty), 0.95f) << "no dip on the empty tile " << *empty;
    EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"Tap"});
    EXPECT_EQ(Board()["touchCount"], 0);
    EXPECT_FALSE(TileAt(*empty).contains("dip")) << "the dip ended";
}

TEST_F(TouchFeel, EveryButtonSoundsWhenPressedAndLooksIt) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    MarkSounds();
    Press("UI/GamePlayPanel/BottomBar/Levels");
    EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"Press"});
    Key("Escape");
    Wait(0.4f);
    // Held down, a button shows it; a key press sounds the same.
    const engine::Rect restart = ScreenRect("UI/GamePlayPanel/BottomBar/Restart");
    const engine::Vector2 centre{restart.x + restart.width / 2.f, restart.y + restart.height / 2.f};
    engine::Input::QueuePointerDown(centre);
    Frames(1);
    EXPECT_EQ(Object("UI/GamePlayPanel/BottomBar/Restart")["button"]["pressed"], true);
    engine::Input::QueuePointerUp(centre);
    Frames(1);
    EXPECT_FALSE(Object("UI/GamePlayPanel/BottomBar/Restart")["button"].contains("pressed"));
    MarkSounds();
    Key("L");
    EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"Press"});
    // With the sound off, buttons are silent.
    Key("Escape");
    Wait(0.4f);
    Key("M");
    MarkSounds();
    Press("UI/GamePlayPanel/BottomBar/Levels");
    EXPECT_TRUE(SoundsSinceMark().empty());
}

TEST_F(TouchFeel, AMouseAtRestLightsTheButtonUnderIt) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    const std::string hint = "UI/GamePlayPanel/BottomBar/Hint";
    const engine::Rect r = ScreenRect(hint);
    Run(fmt::format("hover {} {}\nframes 1\n", r.x + r.width / 2.f,
                    static_cast<float>(height) - (r.y + r.height / 2.f)));
    EXPECT_EQ(Object(hint)["button"]["hovered"], true);
    Run("hover 540 5\nframes 1\n"); // over nothing that can be pressed
    EXPECT_FALSE(Object(hint)["button"].contains("hovered"));
}

TEST_F(TouchFeel, TheSettingsCardsSwitchesHoldAcrossARelaunch) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    OpenSettings();
    for (const char* row : {"Sound", "Music", "Vibration"})
        EXPECT_TRUE(On(row)) << row;
    EXPECT_FALSE(On("ReducedMotion"));
    Flip("Music");
    Flip("Vibration");
    Flip("ReducedMotion");
    EXPECT_FALSE(On("Music"));
    EXPECT_FALSE(On("Vibration"));
    EXPECT_TRUE(On("ReducedMotion"));
    // Escape closes the card.
    Key("Escape");
    Wait(0.4f);
    EXPECT_EQ(Panel(kSettings), "");

    Start(); // the game again, on the same data folder
    for (int i = 0; i < 300 && (Scene() != "Main" || Panel(kCover) != ""); ++i)
        Frames(1);
    OpenSettings();
    EXPECT_TRUE(On("Sound"));
    EXPECT_FALSE(On("Music"));
    EXPECT_FALSE(On("Vibration"));
    EXPECT_TRUE(On("ReducedMotion"));
    EXPECT_EQ(Pref("IsMusicEnable"), 0);
    EXPECT_EQ(Pref("IsVibrationEnable"), 0);
    EXPECT_EQ(Pref("IsReducedMotion"), 1);
}

// The card's sound switch and the play screen's sound button are one switch.
TEST_F(TouchFeel, TheCardAndTheSoundButtonAgree) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    const std::string icon = "UI/GamePlayPanel/BottomBar/Sound/Icon";
    OpenSettings();
    Flip("Sound");
    EXPECT_FALSE(On("Sound"));
    EXPECT_EQ(Pref("IsSoundEnable"), 0);
    EXPECT_EQ(Object(icon)["image"]["sprite"], "icon_sound_off");
    Key("Escape");
    Wait(0.4f);
    Key("M"); // the sound button's key
    OpenSettings();
    EXPECT_TRUE(On("Sound"));
    EXPECT_EQ(Object(icon)["image"]["sprite"], "icon_sound_on");
}

// Reduced motion: a flip never turns the piece part way, it fades through a
// faint piece instead; without it the piece turns through the edge-on pose.
TEST_F(TouchFeel, ReducedMotionSwapsTheFlipForAFade) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        seed = {{"TutorialShowed", 1}, {"IsReducedMotion", reduced ? 1 : 0}};
        StartToMain();
        const Coord c = Moves().front();
        TapTile(c);
        float faintest = 1.f, mostEdgeOn = 0.f;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            const nlohmann::json piece = PieceAt(c);
            faintest = std::min(faintest, piece["alpha"].get<float>());
            mostEdgeOn = std::max(mostEdgeOn, piece["lean"].get<float>());
        }
        if (reduced) {
            EXPECT_LT(faintest, 0.5f);
            EXPECT_LT(mostEdgeOn, 1.f) << "the piece turned";
        } else {
            EXPECT_EQ(faintest, 1.f);
            EXPECT_GT(mostEdgeOn, 60.f);
        }
        EXPECT_EQ(PieceAt(c)["alpha"], 1.f);
    }
}

TEST_F(TouchFeel, TheMusicPlaysBehindItsSwitch) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    Wait(1.f);
    ASSERT_NE(engine::Audio::Music(), nullptr);
    EXPECT_EQ(engine::Audio::Music()->Name(), "Music");
    EXPECT_GT(engine::Audio::Music()->Length(), 4.f);
    EXPECT_LT(engine::Audio::MusicVolume(), 0.5f) << "music stays under the touches";
    OpenSettings();
    Flip("Music");
    EXPECT_EQ(engine::Audio::Music(), nullptr);
    Flip("Music");
    EXPECT_NE(engine::Audio::Music(), nullptr);
    Flip("Music");

    Start(); // switched off, it stays off after a relaunch
    Wait(2.f);
    EXPECT_EQ(engine::Audio::Music(), nullptr);
}

TEST_F(TouchFeel, TheSolveVibratesOnlyWhileVibrationIsOn) {
    for (const bool vibration : {true, false}) {
        SCOPED_TRACE(vibration);
        seed = {{"TutorialShowed", 1}, {"IsVibrationEnable", vibration ? 1 : 0}};
        StartToMain();
        PlaySolution();
        Wait(1.f);
        ASSERT_EQ(Board()["result"], true);
        EXPECT_EQ(engine::Device::VibrationCount(), vibration ? 1 : 0);
    }
}

} // namespace
} // namespace e2e
