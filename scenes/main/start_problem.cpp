// scenes/main/start_problem.cpp: the "Nothing to play" card, with the ways
// to play that need no level book under the cause.
#include "engine/text/catalogue.h"
#include "scenes/main/screens.h"

#include "engine/core/scene_object.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/code_panel.h"
#include "screens/daily_button.h"
#include "screens/endless_panel.h"
#include "screens/scene_fields.h"
#include "screens/start_problem_notice.h"

namespace scenes::main_scene {

using engine::SceneObject;
using namespace kit;

// Both panels in `more` must exist already: their objects are read through the pointers at the
// end, without a null check.
void BuildStartProblemNotice(SceneObject& ui, const PlayMorePanels& more) {
    // Two layers: the holder stays active and carries the StartProblemNotice component, while the
    // card hangs under `notice`, which can be switched off without switching off the component.
    auto& holder = Stretched("StartProblem", ui);
    auto& notice = Stretched("Notice", holder);
    // Short enough to stand whole on a screen held sideways.
    auto& card = DimmedCard(notice, {920.f, 1010.f}, 0.f);
    Label("Title", card, {kTop, {0.f, -50.f}, {820.f, 100.f}}, engine::Tr("start.problem.title"),
          76.f, Palette::TextPrimary, true);
    auto& message = Label("Message", card, {kTop, {0.f, -160.f}, {820.f, 210.f}}, "", 44.f,
                          Palette::TextSecondary, false);
    Label("Offer", card, {kTop, {0.f, -380.f}, {820.f, 60.f}}, engine::Tr("start.problem.offer"),
          40.f, Palette::TextSecondary, false);

    // `y` is measured up from the card's bottom edge. Entries 150 high at 40, 220 and 400 keep 30
    // units between them, and the highest ends at 550, 20 below the offer line.
    auto entry = [&card](const char* name, const char* caption, float y) -> engine::Button& {
        return CaptionButton(name, card, {kBottom, {0.f, y}, {640.f, 150.f}}, engine::Tr(caption),
                             52.f, Palette::ButtonQuiet, Palette::TextPrimary);
    };
    engine::Button& daily = entry("Daily", "daily.puzzle", 400.f);
    // No click handler is subscribed for this entry; the DailyButton component is all it gets, as
    // on the play screen.
    daily.sceneObject().AddComponent<Game::DailyButton>();
    engine::Button& endless = entry("Endless", "endless.title", 220.f);
    engine::Button& code = entry("PlayCode", "code.title", 40.f);
    // The handler holds its own Ref by value, since `panel` is gone once this returns. It tests
    // the Ref at each press: an empty one, or a panel already showing, makes the press do nothing.
    auto open = [](ShowHidable* panel) {
        engine::Ref<ShowHidable> target(panel);
        return [target] {
            if (target && !target->Showing()) target->Show(true, {});
        };
    };
    endless.onClick.Subscribe(open(more.endless));
    code.onClick.Subscribe(open(more.code));

    notice.SetActive(false);
    engine::SceneFields<StartProblemNotice>::Wire(
        holder.AddComponent<StartProblemNotice>(), &notice, &message,
        {&more.endless->sceneObject(), &more.code->sceneObject()});
}

} // namespace scenes::main_scene
