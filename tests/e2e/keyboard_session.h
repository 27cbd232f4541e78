// tests/e2e/keyboard_session.h: a game session played by keys alone: the
// runner's `key` command, the board cursor and the focus ring read from the
// dump, and walks to a tile or a control chosen from what the screen shows.
#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "tests/e2e/game_session.h"

namespace e2e {

struct KeyboardSession : GameSession {
    nlohmann::json Cursor() const { return Object("KeyboardCursor")["cursor"]; }
    Coord CursorAt() const { return {Cursor()["x"].get<int>(), Cursor()["y"].get<int>()}; }
    // The centre of a board tile on screen, from the top left.
    std::pair<float, float> ScreenOf(Coord c) const {
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o.contains("tile") && o["tile"]["x"] == c.x && o["tile"]["y"] == c.y)
                return {o["tile"]["screen"][0].get<float>(), o["tile"]["screen"][1].get<float>()};
        ADD_FAILURE() << "no tile " << c;
        return {};
    }
    void Key(const std::string& name) { Run("key " + name + "\nframes 1\n"); }
    std::string Focus() const {
        const auto focus = Object("FocusRing")["focus"];
        return focus.is_null() ? "" : focus.get<std::string>();
    }
    // Tabs until the control at `path` has the focus ring.
    void FocusTo(const std::string& path) {
        for (int i = 0; i < 30 && Focus() != path; ++i)
            Key("Tab");
        ASSERT_EQ(Focus(), path);
    }
    // Tabs to the control and presses it with Return.
    void PressByKeys(const std::string& path) {
        FocusTo(path);
        Key("Return");
    }
    // Walks the cursor to `target` by arrow keys alone, choosing each key
    // from what the screen shows, as a player would.
    void WalkTo(Coord target) {
        if (!Cursor()["shown"].get<bool>()) Key("Up");
        for (int step = 0; step < 40 && CursorAt() != target; ++step) {
            const auto [fx, fy] = ScreenOf(CursorAt());
            const auto [tx, ty] = ScreenOf(target);
            if (std::abs(tx - fx) > 40.f)
                Key(tx > fx ? "Right" : "Left");
            else
                Key(ty > fy ? "Down" : "Up");
        }
        ASSERT_EQ(CursorAt(), target);
    }
};

} // namespace e2e
