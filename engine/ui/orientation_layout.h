// engine/ui/orientation_layout.h: OrientationLayout, a screen's arrangement
// for being held sideways. A scene is built upright; this component, on an
// object that stays active (a canvas root), knows for each control it is
// given the placement it takes on a landscape screen, and re-applies one
// arrangement or the other whenever the screen turns: at its creation and
// inside the size change itself, before the frame reads a rectangle. Only
// placements change: what is shown, pressed, typed or open stays as it was.
// Controls of hidden panels are placed too, so a panel opened after a turn
// opens arranged. Beside rectangles it shapes grids (cells, spacing,
// columns) and shows objects that belong to one arrangement only.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"

namespace engine {

class GridLayoutGroup;
class RectTransform;

// Where a rectangle sits in its parent's, as RectTransform holds it.
struct RectPlacement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.f, 100.f};

    // At one point of the parent (its pivot the same point of itself),
    // moved by `offset`, at `size`.
    static RectPlacement At(Vector2 anchor, Vector2 offset, Vector2 size);
    // Between two anchor points of the parent with the pivot at `pivot`.
    static RectPlacement Span(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 offset,
                              Vector2 sizeDelta);
    static RectPlacement Of(const RectTransform& rect);
    void ApplyTo(RectTransform& rect) const;
    friend bool operator==(const RectPlacement&, const RectPlacement&) = default;
};

struct GridShape {
    Vector2 cellSize{100.f, 100.f};
    Vector2 cellSpacing;
    int columns = 0;
    static GridShape Of(const GridLayoutGroup& grid);
    void ApplyTo(GridLayoutGroup& grid) const;
};

class OrientationLayout : public Component {
public:
    // What of a rectangle belongs to someone else (an area that animates
    // its own height): a turn leaves it as it is.
    enum class Keep { Nothing, Height };

    // The rectangle as it stands now is its upright placement.
    void Place(RectTransform& rect, const RectPlacement& landscape, Keep keep = Keep::Nothing);
    void Shape(GridLayoutGroup& grid, const GridShape& landscape);
    // The object is active exactly in that orientation.
    void ShowOnlyIn(SceneObject& object, Orientation orientation);

    // Arranges everything for the screen as it is now.
    void Apply();
    Orientation applied() const { return _applied; }

    void Dump(nlohmann::json& entry) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScreenOnSizeChanged();
    void Arrange(Orientation orientation);

    struct Placed {
        Ref<RectTransform> rect;
        RectPlacement portrait, landscape;
        Keep keep;
    };
    struct Shaped {
        Ref<GridLayoutGroup> grid;
        GridShape portrait, landscape;
    };
    struct Shown {
        Ref<SceneObject> object;
        Orientation orientation;
    };
    std::vector<Placed> _placed;
    std::vector<Shaped> _shaped;
    std::vector<Shown> _shown;
    Orientation _applied = Orientation::Portrait;
};

} // namespace engine
