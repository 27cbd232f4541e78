// screens/levels_panel.h: LevelsPanel, the level select: one page of
// LevelTileUI buttons under a layout container, and when the book holds more
// levels than a page, a bar to turn the pages. It opens on the page of the
// level being played, marked. Every showing re-reads the progress; the
// buttons of one page are made once and reused, so a book of any size opens
// as fast as one page. Pressing an unlocked level loads it and closes the
// panel; a locked one shakes and knocks.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "screens/level_tile_ui.h"
#include "screens/show_hidable.h"

namespace engine {
class AudioClip;
}

class LevelsPanel : public ShowHidable {
public:
    void Show(bool animate = true, std::function<void()> completed = {}) override;
    // Bound to the back button.
    void Back();
    // Bound to the page bar's arrows.
    void OnClickPreviousPage();
    void OnClickNextPage();

    const std::vector<engine::Ref<LevelTileUI>>& Tiles() const { return _tiles; }
    int Page() const { return _page; }
    int PageCount() const;

    void Dump(nlohmann::json& entry) const override;

private:
    void LevelTileUIOnClicked(LevelTileUI& tile);
    void ShowPage(int page);

    engine::Ref<engine::LayoutGroup> _content;
    engine::Template<LevelTileUI> _levelTileUITemplate;
    std::vector<engine::Ref<LevelTileUI>> _tiles;
    int _pageSize = 60;
    engine::Ref<engine::SceneObject> _pageBar;
    engine::Ref<engine::Button> _previousPageBtn;
    engine::Ref<engine::Button> _nextPageBtn;
    engine::Ref<engine::Text> _pageTxt;
    std::shared_ptr<engine::AudioClip> _lockedClip;
    int _page = 0;

    template <class>
    friend struct engine::SceneFields;
};
