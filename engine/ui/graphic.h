// engine/ui/graphic.h: the drawn controls of a user interface. Graphic is
// their base: a colour and whether the pointer can hit it. Image draws a
// sprite (simple, sliced, or filled by a fill amount); Text draws a label,
// laid out inside its rectangle (see TextFit: shrunk to a floor, wrapped,
// then cut with an ellipsis; a field's text scrolls instead).
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"

namespace engine {

class Graphic : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Whether the pointer over it counts as "over a UI control" and can click.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool r) { _raycastTarget = r; }
    // The colour multiplied by the alpha of every enclosing CanvasGroup.
    Color EffectiveColor() const;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float f);
    Type type() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool p) { _preserveAspect = p; }

    void Dump(nlohmann::json& entry) const override;

private:
    std::shared_ptr<Sprite> _sprite;
    float _fillAmount = 1.f;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    bool _preserveAspect = false;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    Text() { SetRaycastTarget(false); }

    const std::string& text() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }
    float fontSize() const { return _fontSize; }
    void SetFontSize(float s) { _fontSize = s; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool bold() const { return _bold; }
    void SetBold(bool b) { _bold = b; }
    bool wrap() const { return _wrap; }
    void SetWrap(bool w) { _wrap = w; }
    // The smallest size it shrinks to before it wraps (canvas units); 0
    // means kShrinkFloor of its size.
    float minFontSize() const {
        return _minFontSize > 0.f ? _minFontSize : _fontSize * kShrinkFloor;
    }
    void SetMinFontSize(float s) { _minFontSize = s; }
    TextOverflow overflow() const { return _overflow; }
    void SetOverflow(TextOverflow o) { _overflow = o; }

    // A label shrinks to no less than this share of its size: below it a
    // caption reads as a different kind of text.
    static constexpr float kShrinkFloor = 0.7f;

    // Every text's size is multiplied by the reading scale (1, or more for a
    // player who asks for large text); a text that no longer fits its box
    // shrinks, though never below its floor at the plain size.
    static void SetReadingScale(float scale);
    static float ReadingScale();

    // The text laid out in a rectangle of `width` x `height` pixels, its size
    // and floor scaled by `canvasScale`.
    TextLayout LayOut(float canvasScale, float width, float height) const;
    // Where it is laid out and where its ink lands on screen, in pixels with
    // the origin at the top left; `drawn` is empty when nothing shows.
    struct OnScreen {
        Rect box;
        Rect drawn;
        bool shown = false;
    };
    OnScreen Placement() const;

    void Dump(nlohmann::json& entry) const override;

private:
    std::string _text;
    float _fontSize = 48.f;
    float _minFontSize = 0.f;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _bold = false;
    bool _wrap = true;
    TextOverflow _overflow = TextOverflow::Fit;
};

HorizontalAlignment HorizontalOf(TextAnchor a);
VerticalAlignment VerticalOf(TextAnchor a);

// The top-left corner, in screen pixels with y down, that a text laid out in
// `screenRect` (bottom-up, as RectTransform gives it) is drawn from; glyph
// x goes to left + x * scale.x, as the draw list places them.
Vector2 TextOrigin(Rect screenRect, float screenHeight);

// A component that takes pointer clicks: the event system calls it when a
// press and release land on its object (or on a child that has no handler).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

} // namespace engine
