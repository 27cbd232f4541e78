// screens/levels_panel.h: LevelsPanel, the level select: one LevelTileUI per
// level of the book under a layout container. Every showing re-reads the
// progress; buttons are made only when the book has more levels than the
// panel has buttons, so opening it again makes no new objects. Pressing an
// unlocked level loads it and closes the panel; a locked one is ignored.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/template.h"
#include "engine/ui/layout_group.h"
#include "screens/level_tile_ui.h"
#include "screens/show_hidable.h"

class LevelsPanel : public ShowHidable {
public:
    void Show(bool animate = true, std::function<void()> completed = {}) override;
    // Bound to the back button.
    void Back();

    const std::vector<engine::Ref<LevelTileUI>>& Tiles() const { return _tiles; }

private:
    void LevelTileUIOnClicked(LevelTileUI& tile);

    engine::Ref<engine::LayoutGroup> _content;
    engine::Template<LevelTileUI> _levelTileUITemplate;
    std::vector<engine::Ref<LevelTileUI>> _tiles;

    template <class>
    friend struct engine::SceneFields;
};
