// screens/share_button.h: Game::ShareButton, "Share" for the level in play
// (a book level, the daily puzzle, an endless level, a code's level): its
// level code and a link that opens it go to the phone's share sheet where
// there is one, else to the clipboard, and the caption says "Copied".
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"

namespace Game {

class ShareButton : public engine::Component {
public:
    // The catalogue's keys of its captions.
    static constexpr const char* CAPTION = "share.caption";
    static constexpr const char* COPIED = "share.copied";
    static constexpr const char* NO_CODE = "share.no_code";

    void OnClickShare();
    // The link that opens `code` where the game is served, or empty where it
    // is not (the desktop).
    static std::string LinkFor(const std::string& code);

    void Dump(nlohmann::json& entry) const override;

protected:
    void Awake() override;

private:
    // `text` in the caption for a moment, then the caption again.
    void Say(const char* text);
    engine::Routine ShowFor(const char* text);

    engine::Ref<engine::Text> _caption;
    std::string _code, _link;
    bool _copied = false;
    engine::RoutineHandle _showing;
};

} // namespace Game
