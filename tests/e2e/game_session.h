// tests/e2e/game_session.h: one run of the game as a player starts it: a
// fresh data folder (the progress may be seeded first), the real scenes from
// "Start", the headless screen and the runner's scripts; the state is read
// from the runner's dump. A second run on the same folder is a restart of
// the game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/analytics.h"
#include "engine/device/device.h"
#include "engine/platform/services.h"
#include "engine/script/script_runner.h"
#include "engine/storage/assets.h"
#include "engine/storage/lasting_storage.h"
#include "engine/storage/preferences.h"
#include "engine/testing/headless_screen.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "levels/daily_progress.h"
#include "levels/level_manager.h"
#include "scenes/scenes.h"
#include "tests/engine/scoped_env.h"
#include "tests/engine/storage_test_folder.h"

namespace e2e {

struct Coord {
    int x = 0, y = 0;
    friend bool operator==(const Coord&, const Coord&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Coord& c) {
        return out << "(" << c.x << ", " << c.y << ")";
    }
};

struct GameSession : ::testing::Test {
    storage_test::TempFolder home; // the data folder is home/data
    // The player's home is the session's too: a screenshot goes to its
    // pictures folder, never to the machine's.
    storage_test::ScopedEnv homeVar{"HOME", home.path().c_str()};
    storage_test::ScopedEnv configHome{"XDG_CONFIG_HOME", nullptr};
    storage_test::ScopedEnv picturesFolder{"XDG_PICTURES_DIR", nullptr};
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> rt;
    std::ostringstream out;
    std::unique_ptr<engine::ScriptRunner> runner;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    std::map<std::string, int> seed;
    // Texts put into the progress the same way ("Language").
    std::map<std::string, std::string> seedTexts;
    // Keys taken out of the progress before the next start, as seed puts
    // values in (the level in play an earlier start left, say).
    std::vector<std::string> forget;
    // Where the level book comes from: the shipped assets unless a test
    // takes a scratch copy it may damage or save into.
    std::filesystem::path assets = std::filesystem::path(OBVERSE_SOURCE_DIR) / "assets";
    std::string startScene = "Start";
    // The command line's --code and --date.
    std::optional<std::string> launchCode;
    std::optional<CalendarDate> today;
    // The command line's --platform: the desktop's unless a test says.
    std::optional<engine::DevicePlatform> devicePlatform;
    int width = 1080;
    int height = 1920;

    std::filesystem::path DataFolder() const { return home.path() / "data"; }
    // A copy of the shipped assets in the scratch folder, used from now on.
    void UseScratchAssets() {
        const std::filesystem::path copy = home.path() / "assets";
        std::filesystem::create_directories(copy);
        for (const auto& entry : std::filesystem::directory_iterator(assets))
            std::filesystem::copy(entry.path(), copy / entry.path().filename(),
                                  std::filesystem::copy_options::overwrite_existing);
        assets = copy;
    }

    ~GameSession() override {
        runner.reset();
        rt.reset();
        engine::Preferences::ResetForTests();
        engine::Assets::Reset();
        engine::Device::Reset();
        engine::LastingStorage::Reset();
    }

    // A fresh installation for the next Start: the run so far ends and its
    // last saves land before the data folder goes, so no save of the old run
    // writes into the folder while it is being removed.
    void ForgetDataFolder() {
        runner.reset();
        rt.reset();
        engine::Preferences::ResetForTests();
        std::filesystem::remove_all(DataFolder());
    }

    // Starts the game on the data folder, as the app does.
    void Start() {
        runner.reset();
        rt.reset();
        scenes::RegisterAll();
        rt = std::make_unique<engine::Runtime>();
        platform = std::make_unique<engine::HeadlessPlatform>();
        engine::StartServices(*rt, *platform,
                              engine::ServiceSetup()
                                  .Fresh()
                                  .Data(DataFolder())
                                  .OpenPreferences()
                                  .Assets(assets)
                                  .Screen(width, height));
        for (const auto& [key, value] : seed)
            engine::Preferences::SetInt(key, value);
        seed.clear();
        for (const auto& [key, value] : seedTexts)
            engine::Preferences::SetString(key, value);
        seedTexts.clear();
        for (const std::string& key : forget)
            engine::Preferences::DeleteKey(key);
        forget.clear();
        if (devicePlatform) engine::Device::SetPlatform(*devicePlatform);
        if (launchCode) Game::LevelManager::SetLaunchCode(*launchCode);
        if (today) DailyProgress::SetToday(today);
        rt->LoadSceneNow(startScene);
        runner = std::make_unique<engine::ScriptRunner>(*rt, out);
    }
    // Starts the game and plays until "Main" is up, has played its first
    // frame, and the cover (if any) is gone.
    void StartToMain() {
        Start();
        for (int i = 0; i < 300 && (Scene() != "Main" || !rt->SceneDrawn() || Panel(kCover) != "");
             ++i)
            Frames(1);
        ASSERT_EQ(Scene(), "Main");
        ASSERT_EQ(Panel(kCover), "");
    }

    static constexpr const char* kCover = "SharedUIManager/LoadingPanel";
    static constexpr const char* kComplete = "UI/LevelCompletePanel";
    static constexpr const char* kCaption = "UI/LevelCompletePanel/Card/Next/Caption";

    void Run(const std::string& script) { runner->RunText(script); }
    void Frames(int n) { runner->Frames(n); }
    void Wait(float seconds) { runner->Wait(seconds); }
    void Press(const std::string& path) { Run("press " + path + "\nframes 2\n"); }
    // The runner's refusal of the script, or "" when it ran.
    std::string Refusal(const std::string& script) {
        try {
            Run(script);
        } catch (const engine::ScriptError& e) {
            return e.what();
        }
        return "";
    }
    void TapTile(Coord c) {
        Run("tap-tile " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
    }

    nlohmann::json State() const { return runner->State(); }
    std::string Scene() const { return rt->ActiveSceneName(); }
    // The dumped entry of the active object at `path`, or null.
    nlohmann::json Object(const std::string& path) const {
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o["path"] == path) return o;
        return nullptr;
    }
    // Every dumped entry at `path` (siblings may share a name).
    std::vector<nlohmann::json> Objects(const std::string& path) const {
        std::vector<nlohmann::json> found;
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o["path"] == path) found.push_back(o);
        return found;
    }
    bool Shown(const std::string& path) const { return !Object(path).is_null(); }
    // The control at `path` (active or not) on the screen, in pixels from
    // the bottom left, laid out as the next frame draws it.
    engine::Rect ScreenRect(const std::string& path) const {
        engine::SceneObject* o = nullptr;
        for (const auto& root : rt->roots())
            if (path.rfind(root->name() + "/", 0) == 0)
                o = root->Find(path.substr(root->name().size() + 1));
        EXPECT_NE(o, nullptr) << path;
        engine::LayoutGroup::ArrangeAll();
        return o ? o->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
    // The panel's state, or "" while its object is inactive.
    std::string Panel(const std::string& path) const {
        const auto o = Object(path);
        return o.is_null() ? "" : o["panel"].get<std::string>();
    }
    std::string Text(const std::string& path) const {
        const auto o = Object(path);
        return o.is_null() ? "" : o["text"].get<std::string>();
    }
    bool Interactable(const std::string& path) const {
        return Object(path)["button"]["interactable"].get<bool>();
    }
    int LevelNo() const { return Object("LevelManager")["level"]["no"].get<int>(); }
    std::vector<Coord> Moves() const {
        std::vector<Coord> moves;
        const nlohmann::json manager = Object("LevelManager");
        for (const auto& m : manager["level"]["moves"])
            moves.push_back({m[0].get<int>(), m[1].get<int>()});
        return moves;
    }
    // Where the level in play comes from: "book", "code", "daily", "endless".
    std::string Source() const { return Object("LevelManager")["level"]["source"]; }
    static std::vector<Coord> MovesOf(const ILevel& level) {
        std::vector<Coord> moves;
        for (auto m : *level.Moves())
            moves.push_back({m.x, m.y});
        return moves;
    }
    nlohmann::json Board() const { return Object("GameBoard")["board"]; }
    // Every piece's side, by tile.
    std::map<std::pair<int, int>, bool> Sides() const {
        std::map<std::pair<int, int>, bool> sides;
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o.contains("piece"))
                sides[{o["piece"]["x"].get<int>(), o["piece"]["y"].get<int>()}] =
                    o["piece"]["flip"].get<bool>();
        return sides;
    }
    // The dumped "piece" entry at `c`, or null.
    nlohmann::json PieceAt(Coord c) const {
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o.contains("piece") && o["piece"]["x"] == c.x && o["piece"]["y"] == c.y)
                return o["piece"];
        return nullptr;
    }
    // The glowing piece, or none.
    std::optional<Coord> Hinted() const {
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o.contains("piece") && o["piece"]["highlighting"].get<bool>())
                return Coord{o["piece"]["x"].get<int>(), o["piece"]["y"].get<int>()};
        return std::nullopt;
    }
    int Pref(const std::string& key) const {
        const auto prefs = State()["prefs"];
        return prefs.contains(key) ? prefs[key].get<int>() : -1;
    }

    // Plays a level's stored solution, one tap a frame apart.
    void PlaySolution() {
        for (Coord c : Moves()) {
            TapTile(c);
            Frames(2);
        }
    }
    // Frames until the panel at `path` reports `state`; the frames played.
    int Until(const std::string& path, const std::string& state, int limit = 600) {
        for (int n = 0; n < limit; ++n) {
            if (Panel(path) == state) return n;
            Frames(1);
        }
        return -1;
    }
};

} // namespace e2e
