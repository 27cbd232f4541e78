/*
 * Turns the area's height, read anew in each LateUpdate, into what can be seen and pressed. The
 * flag from SetOpening counts as open before the height has grown; while closing, the height alone
 * keeps the covered controls away until it is down to 1.
 */
#include "screens/reveal_with_height.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void RevealWithHeight::LateUpdate() {
    auto* own = GetComponent<engine::RectTransform>();
    if (!own) return;
    const float height = own->rectSize().y;
    if (backing) backing->SetEnabled(height > 24.f);
    const bool open = _opening || height > 1.f;
    for (const auto& group : covered)
        if (group) {
            group->SetAlpha(open ? 0.f : 1.f);
            group->SetBlocksRaycasts(!open);
        }
    for (const auto& child : sceneObject().children()) {
        auto* rect = child->GetComponent<engine::RectTransform>();
        auto* group = child->GetComponent<engine::CanvasGroup>();
        if (!rect || !group) continue;
        // Entries hang from the top: the area covers an entry once its
        // height passes the entry's lower edge.
        const float top = -rect->anchoredPosition.y;
        const float size = rect->rectSize().y;
        // With height 130, top 100 and size 60 the entry stands at 0.5 and takes no pointer; from
        // height 160 it does.
        const float shown = std::clamp((height - top) / size, 0.f, 1.f);
        group->SetAlpha(shown);
        group->SetBlocksRaycasts(shown >= 1.f);
    }
}

void RevealWithHeight::SetOpening(bool opening) {
    _opening = opening;
    if (opening)
        for (const auto& group : covered)
            if (group) group->SetBlocksRaycasts(false);
}
