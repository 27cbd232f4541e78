// engine/ui/canvas.h: Canvas, the root of a user interface. Controls are laid
// out on a reference canvas (portrait, 1080 x 1920) that is scaled to fit the
// screen and grows along the screen's longer side, so nothing is ever cut
// off on a wider or taller screen than the reference. On a screen held
// sideways the reference turns with it (1920 x 1080): a control keeps its
// size in canvas units measured against the screen's short side, so a
// button a thumb can hit upright is one it can hit sideways.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas : public Component {
public:
    // The portrait reference; the landscape one is the same turned.
    Vector2 referenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 r) { _reference = r; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in its own units: origin at the bottom left of the screen.
    Rect rect() const;

    // The same for a canvas of the portrait `reference` on a screen of
    // `screen` pixels, for whoever must agree with a canvas it cannot reach.
    static float ScaleFactorOn(Vector2 reference, Vector2 screen);
    static Rect RectOn(Vector2 reference, Vector2 screen);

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
