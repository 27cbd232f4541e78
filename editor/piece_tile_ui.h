// editor/piece_tile_ui.h: LevelEditor::PieceTileUI, one entry of the design
// palette: the side of a piece that a design click places, its picture and a
// selection highlight.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace LevelEditor {

class PieceTileUI : public engine::Component, public engine::IPointerClickHandler {
public:
    // Raised with the entry when the pointer clicks it.
    engine::Event<PieceTileUI&> Clicked;

    // The side the entry places.
    bool Flip() const { return _flip; }
    void SetFlip(bool flip) { _flip = flip; }

    bool Selected() const { return _selected; }
    // Shows or hides the highlight (when the entry has one).
    void SetSelected(bool selected);

    void OnPointerClick() override;
    void Dump(nlohmann::json& entry) const override;

private:
    template <class>
    friend struct engine::SceneFields;

    engine::Ref<engine::SceneObject> _selectedEffect;
    // The picture of the side; the scene sets it and nothing changes it.
    engine::Ref<engine::Image> _img;
    bool _flip = false;
    bool _selected = false;
};

} // namespace LevelEditor
