/*
 * Turns a press into a share of the current level's code: the level manager supplies the code, and
 * the device gets a text and link built from it. What was last shared stays in _code, _link and
 * _copied, which Dump reports. Messages pass through Say, whose routine restores the usual caption
 * after two seconds.
 */
#include "screens/share_button.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/device/device.h"
#include "engine/text/catalogue.h"
#include "engine/ui/button.h"
#include "levels/level_manager.h"

namespace Game {

void ShareButton::Awake() {
    _caption = sceneObject().GetComponentInChildren<engine::Text>(true);
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Subscribe(this, &ShareButton::OnClickShare);
}

std::string ShareButton::LinkFor(const std::string& code) {
    const std::string& page = engine::Device::PageAddress();
    return page.empty() ? std::string() : page + "?code=" + code;
}

void ShareButton::OnClickShare() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) return;
    std::optional<std::string> code = manager->LevelCodeOfLevel();
    if (!code) {
        Say(NO_CODE);
        return;
    }
    _code = *code;
    _link = LinkFor(_code);
    const std::string text =
        engine::Tr("share.text", {{"level", manager->LevelTitle()}, {"code", _code}});
    engine::Log::Debug(fmt::format("Shared {}", _code));
    // Share returning false means no share sheet took the text, so it counts as copied and the
    // caption says so.
    _copied = !engine::Device::Share(engine::Tr("game.name"), text, _link);
    if (_copied) Say(COPIED);
}

void ShareButton::Say(const char* text) {
    // Without this stop, a message shown 1.5 s after another would be wiped 0.5 s later by the
    // older routine.
    if (_showing) StopRoutine(_showing);
    _showing = StartRoutine(ShowFor(text));
}

engine::Routine ShareButton::ShowFor(const char* text) {
    if (_caption) _caption->SetText(engine::Tr(text));
    co_await engine::WaitForSeconds(2.f);
    if (_caption) _caption->SetText(engine::Tr(CAPTION));
}

void ShareButton::Dump(nlohmann::json& entry) const {
    if (_code.empty()) return;
    entry["shared"] = {{"code", _code}, {"link", _link}, {"copied", _copied}};
}

} // namespace Game
