// editor/move_tile_ui.h: MoveTileUI, one entry of the moves list: the index of
// the move and the tile it touches, a selection highlight, and two buttons
// (the entry itself, which selects it, and its delete button). The index is
// kept in its label and read back from there, so what the designer sees is
// what the list counts; the label counts from 1, as a designer counts moves.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class MoveTileUI : public engine::Component {
public:
    struct ViewModel {
        engine::Vector2Int coordinate;
        int index = 0; // the entry's position in the list, from 0

        friend bool operator==(const ViewModel&, const ViewModel&) = default;
    };

    // Raised with the entry when its delete button is pressed.
    engine::Event<MoveTileUI&> DeleteClicked;
    // Raised with the entry when the entry itself is pressed.
    engine::Event<MoveTileUI&> Clicked;

    // The entry has been changed in a way the list must report.
    bool Dirty = false;

    // The coordinate, and the index read from the index label, which shows
    // it counted from 1 (0 when the label does not hold a number above 0).
    ViewModel MViewModel() const;
    // Writes the index label, then the coordinate.
    void SetMViewModel(const ViewModel& viewModel);

    engine::Vector2Int Coordinate() const { return _coordinate; }
    // Stores the coordinate and shows it as "(x,y)".
    void SetCoordinate(engine::Vector2Int coordinate);

    bool Selected() const { return _selected; }
    // Shows or hides the highlight (when the entry has one).
    void SetSelected(bool selected);

    // Bound to the entry's own button.
    void OnClicked();
    // Bound to the delete button: marks the entry changed, then reports it.
    void OnClickDelete();

    void Dump(nlohmann::json& entry) const override;

private:
    template <class>
    friend struct engine::SceneFields;

    engine::Ref<engine::Text> _indexTxt;
    engine::Ref<engine::Text> _coordinateTxt;
    engine::Ref<engine::SceneObject> _selectedEffect;
    bool _selected = false;
    engine::Vector2Int _coordinate;
};
