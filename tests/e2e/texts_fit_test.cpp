// Every text on every screen and card, opened as a player opens it, is drawn
// inside its box and the screen, clear of every other text and of every
// control but its own, on phones and a tablet held upright and sideways.
//
// A new card or screen joins the walk with one row of kScreens: how a player
// gets there (the progress to start from, then the runner's lines: presses,
// keys, typing; "solve" plays the level's stored solution).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/storage/lasting_storage.h"
#include "scenes/scenes.h"
#include "tests/e2e/game_session.h"

namespace {

struct Screen {
    const char* name;
    std::map<std::string, int> seed;
    std::vector<std::string> steps;
    const char* scene = "Main"; // the scene it is reached in
    // A link's code the game is started with.
    const char* launchCode = nullptr;
    // Spoils a scratch copy of the level book before the start.
    std::function<void(nlohmann::json& book)> spoilBook = {};
    // The phone build's platform, where it shows another screen.
    std::optional<engine::DevicePlatform> platform = std::nullopt;
    // What the backend has told the game before the walk (a refused save).
    std::function<void()> backendSays = {};
};

// A level code as long as the longest the game writes (one that does not
// check out).
constexpr const char* kLongCode = "OB1-ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN";
// The steps to the "More levels" card.
const std::vector<std::string> kToMoreLevels = {
    "press UI/GamePlayPanel/LevelPanel/More", "wait 0.5",
    "press UI/GamePlayPanel/LevelPanel/MoreContent/MoreLevels", "wait 0.5"};
std::vector<std::string> Then(std::vector<std::string> first, std::vector<std::string> more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}
const std::map<std::string, int> kPlayed = {{"TutorialShowed", 1}};
constexpr const char* kWorkspace = "EditorCanvas/Workspace";

const std::vector<Screen> kScreens = {
    {"FirstStart", {}, {}},
    // The guide's longest sentence, on level 3.
    {"GuideLevel3", {{"Lock_2", 0}, {"Lock_3", 0}}, {}},
    {"HowToPlay", kPlayed, {"press UI/GamePlayPanel/LevelPanel/HowToPlay"}},
    {"Play", kPlayed, {}},
    {"ProgressNotSaved",
     kPlayed,
     {},
     "Main",
     nullptr,
     {},
     engine::DevicePlatform::Web,
     [] {
         engine::LastingStorage::Report(false,
                                        "the browser's storage is full or off, trying again");
     }},
    {"LevelSelect", kPlayed, {"press UI/GamePlayPanel/BottomBar/Levels"}},
    {"MoreStrip", kPlayed, {"press UI/GamePlayPanel/LevelPanel/More"}},
    {"Settings", kPlayed, {"press UI/GamePlayPanel/LevelPanel/Settings"}},
    // The switches in their other states.
    {"Languages",
     kPlayed,
     {"press UI/GamePlayPanel/LevelPanel/Settings", "wait 0.5",
      "press UI/SettingsPanel/Card/Language/Choose"}},
    {"SettingsReducedMotion",
     {{"TutorialShowed", 1}, {"IsReducedMotion", 1}, {"IsMusicEnable", 0}},
     {"press UI/GamePlayPanel/LevelPanel/Settings"}},
    {"MoreLevels", kPlayed, kToMoreLevels},
    {"CodePanel", kPlayed,
     Then(kToMoreLevels, {"press UI/PlayMorePanel/Card/PlayCode", "wait 0.5",
                          "press UI/CodePanel/Card/Field", fmt::format("type {}", kLongCode)})},
    {"BadLink", {{"TutorialShowed", 1}, {"Lock_2", 0}}, {}, "Main", kLongCode},
    {"Endless", kPlayed, Then(kToMoreLevels, {"press UI/PlayMorePanel/Card/Endless"})},
    {"EndlessLevel", kPlayed,
     Then(kToMoreLevels,
          {"press UI/PlayMorePanel/Card/Endless", "wait 0.5", "press UI/EndlessPanel/Card/Hard"})},
    {"Daily", kPlayed, Then(kToMoreLevels, {"press UI/PlayMorePanel/Card/Daily"})},
    {"DailyLevel", kPlayed, {"press UI/GamePlayPanel/LevelPanel/Daily"}},
    {"DailyDays",
     kPlayed,
     {"press UI/GamePlayPanel/LevelPanel/Daily", "wait 0.5",
      "press UI/GamePlayPanel/LevelPanel/Daily"}},
    {"ShareCopied",
     kPlayed,
     {"press UI/GamePlayPanel/LevelPanel/More", "wait 0.5",
      "press UI/GamePlayPanel/LevelPanel/MoreContent/Share"}},
    {"LevelComplete", kPlayed, {"solve"}},
    // Level 7 followed by hints, its card with every line it can show.
    {"LevelCompleteHinted",
     {{"TutorialShowed", 1}, {"Lock_7", 0}},
     {"press UI/GamePlayPanel/BottomBar/Hint", "follow-hint",
      "press UI/GamePlayPanel/BottomBar/Hint", "follow-hint",
      "press UI/GamePlayPanel/BottomBar/Hint", "follow-hint", "wait 1.5"}},
    {"ClosingPopUp",
     {{"TutorialShowed", 1}, {"Lock_240", 0}},
     {"solve", "wait 1.5", "press UI/LevelCompletePanel/Card/Next"}},
    // Without "Exit" the pop-up's way on stands beside "OK", in half the width.
    {"ClosingPopUpOnAPhone",
     {{"TutorialShowed", 1}, {"Lock_240", 0}},
     {"solve", "wait 1.5", "press UI/LevelCompletePanel/Card/Next"},
     "Main",
     nullptr,
     {},
     engine::DevicePlatform::Web},
    {"NothingToPlay", {{"TutorialShowed", 1}, {"Lock_1", 1}}, {}},
    // The card's longest message: the book's level 1 is damaged.
    {"NothingToPlayDamagedBook",
     kPlayed,
     {},
     "Main",
     nullptr,
     [](nlohmann::json& book) { book["_levels"][0]["_moves"] = nlohmann::json::array(); }},
    {"EditorDesign", kPlayed, {}, "Editor"},
    {"EditorDesignOnAPhone", kPlayed, {}, "Editor", nullptr, {}, engine::DevicePlatform::Web},
    {"EditorPlayTab", kPlayed, {fmt::format("press {}/Tabs/Play", kWorkspace)}, "Editor"},
    {"EditorHintTab", kPlayed, {fmt::format("press {}/Tabs/Hint", kWorkspace)}, "Editor"},
    {"EditorQuestion",
     kPlayed,
     {"key Down", "key Down", "key Return", "frames 2",
      fmt::format("press {}/PiecePalette/ClearButton", kWorkspace)},
     "Editor"},
};

struct Size {
    int width, height;
};
const Size kSizes[] = {{1080, 1920}, {1920, 1080}, {1170, 2532}, {2532, 1170}, {1536, 2048}};

// Left, top, width and height, in pixels from the top left.
struct Box {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    static Box Of(const nlohmann::json& a) {
        return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a[3].get<float>()};
    }
    // A glyph's bitmap takes in the pixel its edge only touches, and the
    // text is drawn from a whole pixel: an edge may stand a pixel and a half
    // out.
    bool Inside(const Box& o, float slack = 1.5f) const {
        return x >= o.x - slack && y >= o.y - slack && x + w <= o.x + o.w + slack &&
               y + h <= o.y + o.h + slack;
    }
    bool Overlaps(const Box& o, float slack = 1.f) const {
        return std::min(x + w, o.x + o.w) - std::max(x, o.x) > slack &&
               std::min(y + h, o.y + o.h) - std::max(y, o.y) > slack;
    }
    friend std::ostream& operator<<(std::ostream& out, const Box& b) {
        return out << "[" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "]";
    }
};

struct Faults {
    std::vector<std::string> outsideBox, offScreen, onText, underControl;
    std::size_t Count() const {
        return outsideBox.size() + offScreen.size() + onText.size() + underControl.size();
    }
};

// What is wrong with the texts of one dumped frame. A text or control that
// an opaque picture drawn later hides whole (the play screen under the level
// select), or that lies under the dimming of a card over the whole screen,
// is out of play: it meets nothing.
Faults FaultsOf(const nlohmann::json& state, Size size) {
    struct Drawn {
        std::string path, text;
        Box box;
        int order = 0;
    };
    std::vector<Drawn> texts, controls, covers;
    Faults faults;
    const Box screen{0.f, 0.f, static_cast<float>(size.width), static_cast<float>(size.height)};
    for (const auto& o : state["objects"]) {
        const std::string path = o["path"];
        const int order = o.value("order", -1);
        if (o.contains("image") && o["image"].contains("screen")) {
            const Box box = Box::Of(o["image"]["screen"]);
            const float alpha = o["image"]["alpha"].get<float>();
            if (alpha >= 0.99f || (alpha >= 0.5f && screen.Inside(box, 0.f)))
                covers.push_back({path, "", box, order});
        }
        if (o.contains("button") && o["button"].value("shown", false))
            controls.push_back({path, "", Box::Of(o["button"]["screen"]), order});
        if (o.value("shown", false)) texts.push_back({path, o["text"], Box::Of(o["drawn"]), order});
        if (!o.value("shown", false)) continue;
        const Box drawn = Box::Of(o["drawn"]), box = Box::Of(o["box"]);
        std::ostringstream where;
        where << path << " \"" << o["text"].get<std::string>() << "\" drawn " << drawn << " box "
              << box;
        if (!drawn.Inside(box)) faults.outsideBox.push_back(where.str());
        if (!drawn.Inside(screen)) faults.offScreen.push_back(where.str());
    }
    auto hidden = [&covers](const Drawn& d) {
        for (const Drawn& c : covers)
            if (c.order > d.order && d.box.Inside(c.box, 0.f)) return true;
        return false;
    };
    std::erase_if(texts, hidden);
    std::erase_if(controls, hidden);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Drawn& t = texts[i];
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (t.box.Overlaps(texts[j].box))
                faults.onText.push_back(fmt::format("{} \"{}\" and {} \"{}\"", t.path, t.text,
                                                    texts[j].path, texts[j].text));
        for (const Drawn& c : controls) {
            // Its own button, and a card it lies on as a whole, are no
            // neighbours.
            if (t.path.rfind(c.path + "/", 0) == 0 || t.box.Inside(c.box, 0.f)) continue;
            if (t.box.Overlaps(c.box))
                faults.underControl.push_back(
                    fmt::format("{} \"{}\" under {}", t.path, t.text, c.path));
        }
    }
    return faults;
}

// The language the walk reads in, and whether with large text.
struct Reading {
    const char* language;
    bool large = false;
};
// Every language at the plain size.
const Reading kReadings[] = {{"en"},    {"de"}, {"fr"}, {"es"}, {"it"},
                             {"pt-BR"}, {"nl"}, {"pl"}, {"ru"}, {"tr"}};

struct TextsFit : e2e::GameSession,
                  ::testing::WithParamInterface<std::tuple<Screen, Size, Reading>> {
    // Plays until the scene is up and the cover gone.
    void StartIn(const std::string& scene) {
        if (scene != "Main") startScene = scenes::kEditorStartScene;
        Start();
        for (int i = 0; i < 300 && (Scene() != scene || Panel(kCover) != ""); ++i)
            Frames(1);
        ASSERT_EQ(Scene(), scene);
        Wait(0.5f);
    }
    void Step(const std::string& step) {
        if (step == "solve") {
            PlaySolution();
            ASSERT_GE(Until(kComplete, "Show"), 0);
            return;
        }
        Run(step + "\nframes 2\n");
    }
};

TEST_P(TextsFit, EveryTextInsideItsBoxAndClearOfItsNeighbours) {
    const auto& [walk, size, reading] = GetParam();
    width = size.width;
    height = size.height;
    seed = walk.seed;
    seedTexts["Language"] = reading.language;
    if (reading.large) seed["IsLargeText"] = 1;
    if (walk.launchCode) launchCode = walk.launchCode;
    devicePlatform = walk.platform;
    if (walk.spoilBook) {
        UseScratchAssets();
        nlohmann::json book;
        std::ifstream(assets / "Levels.json") >> book;
        walk.spoilBook(book);
        std::ofstream(assets / "Levels.json") << book.dump();
    }
    if (walk.backendSays) walk.backendSays();
    ASSERT_NO_FATAL_FAILURE(StartIn(walk.scene));
    for (const std::string& step : walk.steps)
        ASSERT_NO_FATAL_FAILURE(Step(step)) << step;
    Wait(1.f); // every panel shown and settled

    const Faults faults = FaultsOf(State(), size);
    // One line to count by across the walk.
    std::cout << fmt::format("texts-fit {}{} {} {}x{}: {} outside their box, {} off the screen, "
                             "{} on another text, {} under a control\n",
                             reading.language, reading.large ? "+large" : "", walk.name, size.width,
                             size.height, faults.outsideBox.size(), faults.offScreen.size(),
                             faults.onText.size(), faults.underControl.size());
    for (const auto* list :
         {&faults.outsideBox, &faults.offScreen, &faults.onText, &faults.underControl})
        for (const std::string& fault : *list)
            ADD_FAILURE() << fault;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Screen, Size, Reading>>& info) {
    const Screen& walk = std::get<0>(info.param);
    const Size& size = std::get<1>(info.param);
    const Reading& reading = std::get<2>(info.param);
    std::string language = reading.language;
    std::erase(language, '-');
    return fmt::format("{}_{}x{}_{}{}", walk.name, size.width, size.height, language,
                       reading.large ? "_large" : "");
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TextsFit,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::ValuesIn(kSizes),
                                            ::testing::ValuesIn(kReadings)),
                         CaseName);

} // namespace
