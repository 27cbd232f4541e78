// Where a label is laid out and where its ink lands, as the dump gives them
// (pixels from the top left): the ink inside the box at rest, scaled with a
// panel that pops in, and nothing drawn for a label faded out or empty.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/platform/services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

struct TextPlacement : ::testing::Test {
    Runtime rt;
    TextPlacement() { StartServices(rt); }

    SceneObject& canvas = []() -> SceneObject& {
        auto& c = SceneObject::Create("Canvas");
        c.AddComponent<Canvas>();
        c.AddComponent<RectTransform>();
        return c;
    }();

    // A label of `size` centred at `center` (canvas units, from the bottom left).
    Text& Label(SceneObject& parent, std::string text, Vector2 center, Vector2 size) {
        auto& o = SceneObject::Create("Label", &parent);
        auto& r = o.AddComponent<RectTransform>();
        r.SetAnchor({0.f, 0.f});
        r.pivot = {0.5f, 0.5f};
        r.anchoredPosition = center;
        r.sizeDelta = size;
        auto& t = o.AddComponent<Text>();
        t.SetText(std::move(text));
        t.SetFontSize(60.f);
        return t;
    }
    static Rect Of(const nlohmann::json& a) {
        return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a[3].get<float>()};
    }
    static bool Inside(const Rect& in, const Rect& out) {
        return in.x >= out.x - 1.5f && in.y >= out.y - 1.5f &&
               in.x + in.width <= out.x + out.width + 1.5f &&
               in.y + in.height <= out.y + out.height + 1.5f;
    }
};

TEST_F(TextPlacement, TheInkLiesInTheBoxFromTheTopLeft) {
    // Too wide for the box at its size: it shrinks to fit.
    Text& label = Label(canvas, "Endless play", {540.f, 1700.f}, {300.f, 120.f});
    nlohmann::json entry;
    label.Dump(entry);
    const Rect box = Of(entry["box"]), drawn = Of(entry["drawn"]);
    const float k = static_cast<float>(Screen::height()) / 1920.f;
    EXPECT_NEAR(box.x, (540.f - 150.f) * k, 1.f);
    EXPECT_NEAR(box.y, (1920.f - 1700.f - 60.f) * k, 1.f) << "y counts down from the top";
    EXPECT_NEAR(box.width, 300.f * k, 1.f);
    EXPECT_TRUE(entry["shown"].get<bool>());
    EXPECT_TRUE(Inside(drawn, box));
    EXPECT_LT(drawn.height, box.height) << "the ink, not the box";
    EXPECT_GT(drawn.width, box.width * 0.8f) << "shrunk just enough to fit";
}

TEST_F(TextPlacement, APoppingPanelScalesTheInkWithIt) {
    auto& panel = SceneObject::Create("Panel", &canvas);
    panel.AddComponent<RectTransform>().Stretch();
    Text& label = Label(panel, "Play", {540.f, 960.f}, {400.f, 120.f});
    nlohmann::json rest;
    label.Dump(rest);
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.f});
    nlohmann::json popping;
    label.Dump(popping);
    const Rect a = Of(rest["drawn"]), b = Of(popping["drawn"]);
    EXPECT_NEAR(b.width, a.width * 0.5f, 2.f);
    EXPECT_NEAR(b.height, a.height * 0.5f, 2.f);
    EXPECT_TRUE(Inside(b, Of(popping["box"])));
}

TEST_F(TextPlacement, NothingIsDrawnOfAFadedOrEmptyLabel) {
    Text& faded = Label(canvas, "Hint", {540.f, 960.f}, {400.f, 120.f});
    faded.SetColor({1.f, 1.f, 1.f, 0.f});
    Text& empty = Label(canvas, "", {540.f, 600.f}, {400.f, 120.f});
    for (Text* t : {&faded, &empty}) {
        nlohmann::json entry;
        t->Dump(entry);
        EXPECT_FALSE(entry["shown"].get<bool>());
        EXPECT_EQ(Of(entry["drawn"]).width, 0.f);
        EXPECT_GT(Of(entry["box"]).width, 0.f) << "the box is there all the same";
    }
}

} // namespace
