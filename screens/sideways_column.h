// screens/sideways_column.h: SidewaysColumn, which spreads the rows of a
// screen's side column over the column's height with even gaps (above the
// first row and below the last as well) while the screen is held sideways,
// so the controls neither crowd at the top nor leave a hole below. A row may
// count only while an object is active (the first-run guide's strip): the
// others close up when it goes. Each member of a row is placed from the top
// of a parent as tall as the column, its top `top` units below the row's.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

class SidewaysColumn : public engine::Component {
public:
    struct Member {
        engine::Ref<engine::RectTransform> rect;
        float top = 0.f;
    };
    struct Row {
        std::vector<Member> members;
        float height = 0.f;
        // When set, the row counts only while this object is active.
        engine::Ref<engine::SceneObject> shownWith;
    };

    // Places the rows for the screen as it is now (held upright: nothing;
    // each member has its own upright place, which the turn restores).
    void Spread();

protected:
    // Inside a change of the screen (after the turn has placed every member
    // for its orientation), as the column shows, and every frame for a row
    // that came or went.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Spread(); }

private:
    engine::Ref<engine::RectTransform> _frame; // as tall as the column
    std::vector<Row> _rows;

    template <class>
    friend struct engine::SceneFields;
};
