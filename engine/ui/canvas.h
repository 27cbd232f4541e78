// engine/ui/canvas.h: Canvas, the root of a user interface. Controls are laid
// out on a portrait reference canvas (1080 x 1920) that is scaled to fit the
// screen and grows along the screen's longer side, so nothing is ever cut
// off on a wider or taller screen than the reference.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas : public Component {
public:
    Vector2 referenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 r) { _reference = r; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in its own units: origin at the bottom left of the screen.
    Rect rect() const;

private:
    Vector2 _reference{1080.f, 1920.f};
    int _sortingOrder = 0;
};

// Multiplies the alpha of everything drawn below its object; panels fade
// with it.
class CanvasGroup : public Component {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool b) { _blocksRaycasts = b; }

private:
    float _alpha = 1.f;
    bool _blocksRaycasts = true;
};

} // namespace engine
