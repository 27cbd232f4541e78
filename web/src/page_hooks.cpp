#include "web/src/page_hooks.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/board.h"
#include "board/board_tile.h"
#include "board/game_board.h"
#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/script/script_runner.h"
#include "engine/storage/preferences.h"
#include "engine/text/catalogue.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/web/web_platform.h"
#include "scenes/game_commands.h"
#include "screens/panels.h"
#include "web/src/screen_reader_mirror.h"

EM_JS(void, obverse_page_interactive, (), { Module.obverseInteractive(); });

namespace {

// The game accepts a touch once the play board is up and taking clicks and
// the loading cover no longer takes touches: a fading cover lets them
// through to the board.
bool Interactive(const engine::Runtime& runtime) {
    for (const LoadingPanel* cover : runtime.FindObjectsOfType<LoadingPanel>())
        if (cover->CurrentShowState() != ShowState::HideAnimation) return false;
    for (GameBoard* board : runtime.FindObjectsOfType<GameBoard>())
        if (board->Intractable) return true;
    return false;
}

// A text the page frees with Module._free.
char* Copy(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

extern "C" {

// The state as one JSON text; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* obverse_dump() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    engine::ScriptRunner runner(engine::Runtime::Current(), [](const std::string&) {});
    return Copy(runner.State().dump());
}

// The centre of tile (x, y) of the scene's board in screen pixels from the
// top left, written to out[0], out[1]; 0 when there is no such tile.
EMSCRIPTEN_KEEPALIVE int obverse_tile_center(int x, int y, float* out) {
    if (!engine::Runtime::HasCurrent()) return 0;
    auto& runtime = engine::Runtime::Current();
    // The play board when there is one, else any board (the editor's).
    auto boards = runtime.FindObjectsOfType<GameBoard>();
    Board* board = boards.empty() ? nullptr : boards.front();
    if (!board) {
        auto any = runtime.FindObjectsOfType<Board>();
        if (any.empty()) return 0;
        board = any.front();
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return 0;
    BoardTile* tile = nullptr;
    try {
        tile = &(*board)[{x, y}];
    } catch (const engine::ArgumentOutOfRangeError&) {
        return 0;
    }
    const engine::Vector2 pixel = camera->WorldToTopLeftPixel(tile->transform().position());
    out[0] = pixel.x;
    out[1] = pixel.y;
    return 1;
}

// The centre of the active UI control at the scene path in screen pixels
// from the top left, written to out[0], out[1]; 0 when there is none.
EMSCRIPTEN_KEEPALIVE int obverse_control_center(const char* path, float* out) {
    if (!engine::Runtime::HasCurrent() || !path) return 0;
    engine::SceneObject* object = scenes::FindByPath(engine::Runtime::Current(), path);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return 0;
    engine::LayoutGroup::ArrangeAll();
    const engine::Rect r = rect->screenRect();
    out[0] = r.x + r.width * 0.5f;
    out[1] = static_cast<float>(engine::Screen::height()) - (r.y + r.height * 0.5f);
    return 1;
}

// Runs one line of the headless runner's script language (tap, tap-tile,
// press, type, key, frames, dump...) and returns what it printed; a line the
// runner refuses comes back as "!" and the runner's message. Frames asked for
// are played at once, between two of the browser's. The caller frees the text.
EMSCRIPTEN_KEEPALIVE char* obverse_command(const char* line) {
    std::string text;
    if (!engine::Runtime::HasCurrent()) {
        text = "!the game has not started";
    } else if (std::strchr(line, '\n')) {
        text = "!one line at a time";
    } else {
        std::string out;
        engine::ScriptRunner runner(engine::Runtime::Current(),
                                    [&out](const std::string& printed) { out += printed + "\n"; });
        try {
            runner.RunText(line);
            text = out;
        } catch (const engine::ScriptError& e) {
            text = std::string("!") + e.what();
        }
    }
    return Copy(text);
}

// The catalogue's text of `key` in the language the game speaks, filled with
// the values of `args`, a JSON object of names and numbers or texts
// ({"count": 3}); a number counts for the plurals. The caller frees the text.
EMSCRIPTEN_KEEPALIVE char* obverse_text(const char* key, const char* args) {
    const nlohmann::json values = nlohmann::json::parse(args ? args : "", nullptr, false);
    std::vector<engine::TextArg> filled;
    if (values.is_object()) {
        filled.reserve(values.size());
        for (const auto& [name, value] : values.items()) {
            if (value.is_number_integer())
                filled.emplace_back(name, value.get<std::int64_t>());
            else if (value.is_number())
                filled.emplace_back(name, static_cast<std::int64_t>(value.get<double>()));
            else if (value.is_string())
                filled.emplace_back(name, value.get<std::string>());
        }
    }
    // The names live in `values`, which outlives the call below.
    return Copy(engine::Catalogue::TextWith(engine::Catalogue::Language(), key, filled));
}

// The language the game speaks ("de", "pt-BR"). The caller frees the text.
EMSCRIPTEN_KEEPALIVE char* obverse_language() {
    return Copy(engine::Catalogue::Language());
}

} // extern "C"

namespace web {

void InstallPageHooks(engine::WebPlatform& platform) {
    // A frame draws before it loads a scene: a board the end of one frame
    // finds ready is first on the screen at the end of the next.
    platform.SetAfterFrame(
        [&platform, told = false, readyBefore = false, persistent = false]() mutable {
            UpdateScreenReaderMirror(platform.Drew());
            // A phone short of space may clear a page's storage unless asked
            // not to; a player with a star to lose is worth the asking.
            if (!persistent && engine::Preferences::GetInt("Stars") > 0) {
                persistent = true;
                engine::WebPlatform::AskPersistentStorage();
            }
            if (told) return;
            const bool ready = Interactive(engine::Runtime::Current());
            if (ready && readyBefore) {
                told = true;
                obverse_page_interactive();
            }
            readyBefore = ready;
        });
}

} // namespace web
