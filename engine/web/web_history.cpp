#include "engine/web/web_history.h"

#include <emscripten.h>

#include "engine/input/input.h"
#include "engine/ui/control_keys.h"

// The page's side (web/page/pre.js keeps the entry and hears popstate).
EM_JS(int, obverse_history_take_backs, (), { return Module.obverseHistory.takeBacks(); });
EM_JS(void, obverse_history_open, (int open), { Module.obverseHistory.open(!!open); });

namespace engine {

void WebHistory::PollInput() {
    const int backs = obverse_history_take_backs();
    // One Escape a frame is all a press can be; a second Back in the same
    // frame has no entry of ours left to take.
    if (backs > 0) {
        Input::QueueKeyDown(Key::Escape);
        _heardBack = true;
    }
}

void WebHistory::AfterFrame(bool changed) {
    if (!changed && !_heardBack) return;
    _heardBack = false;
    obverse_history_open(ControlKeys::EscapeWouldClose() ? 1 : 0);
}

} // namespace engine
