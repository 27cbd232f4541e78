// engine/web/web_history.h: WebHistory, the browser's Back (a phone's back
// gesture) as the game's Escape. While a panel, a card or a question lies
// open on top, the page stands on a history entry of its own; Back takes the
// page off it, and the game hears an Escape, which closes what is on top as
// the key does. A panel closed by a press takes the page off its entry too,
// so that with nothing open Back leaves the game as it leaves any page.
#pragma once

namespace engine {

class WebHistory {
public:
    // The page's Backs since the last call, each one an Escape for the
    // frame about to play.
    void PollInput();
    // After a frame: whether something Escape closes is open now. Asked only
    // after frames that changed the picture (a panel opening or closing
    // does) or heard a Back, since nothing else opens or closes one.
    void AfterFrame(bool changed);

private:
    bool _heardBack = false;
};

} // namespace engine
