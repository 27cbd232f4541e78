/*
 * Keeps the page's JSON picture of the game's screen current and carries presses from the page
 * back into the game. After a frame, UpdateScreenReaderMirror describes the screen, compares that
 * with the last description sent, and passes a changed one to the page's script. The exported
 * press and focus functions run through Guarded, which marks the shared Mirror so that the next
 * update looks again even if its frame drew nothing.
 */
#include "web/src/screen_reader_mirror.h"

#include <emscripten.h>

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "scenes/screen_reader.h"

EM_JS(void, obverse_mirror_show, (const char* json),
      { Module.obverseMirror.show(JSON.parse(UTF8ToString(json))); });

namespace {

struct Mirror {
    SpokenScreen shown;
    // A press from the page: the next frame is looked at whatever it drew.
    bool pressed = false;
    // Counts descriptions made, including those that matched `shown` and were not sent.
    int looks = 0;
};

Mirror& TheMirror() {
    static Mirror mirror;
    return mirror;
}

// The braces build a JSON array, not an object, so order carries the meaning: left 10, top 20,
// width 30, height 40 gives [10,20,30,40].
nlohmann::json ToJson(const SpokenBox& box) {
    return {box.left, box.top, box.width, box.height};
}

nlohmann::json ToJson(const SpokenScreen& screen) {
    nlohmann::json items = nlohmann::json::array();
    for (const SpokenItem& item : screen.items) {
        nlohmann::json entry = {{"id", item.id}, {"name", item.name}, {"box", ToJson(item.box)}};
        switch (item.kind) {
        case SpokenKind::Text:
            entry["kind"] = "text";
            break;
        case SpokenKind::Control:
            entry["kind"] = "control";
            // Flags are written only when they apply, so a missing key means not focused, not
            // disabled or, on a tile, no cursor.
            if (item.focused) entry["focused"] = true;
            if (!item.enabled) entry["disabled"] = true;
            break;
        case SpokenKind::Board: {
            entry["kind"] = "board";
            nlohmann::json tiles = nlohmann::json::array();
            for (const SpokenTile& tile : item.tiles) {
                nlohmann::json t = {{"x", tile.coordinate.x},
                                    {"y", tile.coordinate.y},
                                    {"name", tile.name},
                                    {"box", ToJson(tile.box)}};
                if (tile.cursor) t["cursor"] = true;
                tiles.push_back(std::move(t));
            }
            entry["tiles"] = std::move(tiles);
            break;
        }
        }
        items.push_back(std::move(entry));
    }
    return {{"items", std::move(items)}};
}

// A press from the page runs between two frames, as a picked file does; what
// it throws is the game's error line, never the page's.
template <typename Press>
int Guarded(Press press) {
    if (!engine::Runtime::HasCurrent()) return 0;
    // Set before the press runs, so one that is refused or throws still gets a fresh look.
    TheMirror().pressed = true;
    try {
        return press(engine::Runtime::Current()) ? 1 : 0;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Screen reader: a press failed: ") + e.what());
        return 0;
    }
}

} // namespace

namespace web {

void UpdateScreenReaderMirror(bool drew) {
    Mirror& mirror = TheMirror();
    if (!engine::Runtime::HasCurrent() || !(drew || mirror.pressed)) return;
    mirror.pressed = false;
    ++mirror.looks;
    SpokenScreen now = DescribeScreen(engine::Runtime::Current());
    if (now == mirror.shown) return;
    nlohmann::json message = ToJson(now);
    // The news compares old with new, so it must be worked out before `shown` is overwritten.
    if (std::string news = ScreenNews(mirror.shown, now); !news.empty()) message["say"] = news;
    mirror.shown = std::move(now);
    // The JSON text is a temporary that lasts only for this call; the script decodes it before
    // returning.
    obverse_mirror_show(message.dump().c_str());
}

} // namespace web

extern "C" {

// How many times the screen was described: a page at rest adds none.
EMSCRIPTEN_KEEPALIVE int obverse_mirror_looks() {
    return TheMirror().looks;
}

EMSCRIPTEN_KEEPALIVE int obverse_mirror_press_tile(int x, int y) {
    return Guarded([&](engine::Runtime& runtime) { return PressSpokenTile(runtime, {x, y}); });
}

EMSCRIPTEN_KEEPALIVE int obverse_mirror_press_control(const char* path) {
    // A null path becomes an empty id, since building a std::string from null is undefined.
    const std::string id = path ? path : "";
    return Guarded([&](engine::Runtime& runtime) { return PressSpokenControl(runtime, id); });
}

EMSCRIPTEN_KEEPALIVE void obverse_mirror_focus_tile(int x, int y) {
    Guarded([&](engine::Runtime&) {
        FocusSpokenTile({x, y});
        return true;
    });
}

} // extern "C"
