#include "screens/language_panel.h"

#include "engine/core/runtime.h"
#include "engine/text/catalogue.h"
#include "support/player_settings.h"

namespace Game {

void LanguagePanel::Choose(std::string_view language) {
    if (engine::Catalogue::Language() == language) return;
    PlayerSettings::SetLanguage(language);
    // The scene is built again in the new language; the level in play is
    // kept with the progress and comes back as it stood.
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.LoadScene(runtime.ActiveSceneName());
}

} // namespace Game
