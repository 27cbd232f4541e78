/*
 * Builds a full-screen notice that starts hidden, with a fixed title and an empty message that its
 * component holds a reference to.
 */
#include "scenes/main/screens.h"

#include "engine/core/scene_object.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/scene_fields.h"
#include "screens/start_problem_notice.h"

namespace scenes::main_scene {

using engine::SceneObject;
using namespace kit;

void BuildStartProblemNotice(SceneObject& ui) {
    auto& holder = Stretched("StartProblem", ui);
    auto& notice = Stretched("Notice", holder);
    auto& card = DimmedCard(notice, {920.f, 620.f}, 0.f);
    Label("Title", card, {kTop, {0.f, -70.f}, {820.f, 110.f}}, "Nothing to play", 76.f,
          Palette::TextPrimary, true);
    auto& message = Label("Message", card, {kTop, {0.f, -210.f}, {800.f, 330.f}}, "", 48.f,
                          Palette::TextSecondary, false);
    // Only the inner notice is switched off. The component goes on the holder, which stays active,
    // so hiding the notice does not switch off the component along with it.
    notice.SetActive(false);
    engine::SceneFields<StartProblemNotice>::Wire(holder.AddComponent<StartProblemNotice>(),
                                                  &notice, &message);
}

} // namespace scenes::main_scene
