// engine/ui/graphic.h: the drawn controls of a user interface. Graphic is
// their base: a colour and whether the pointer can hit it. Image draws a
// sprite (simple, sliced, or filled by a fill amount); Text draws a label.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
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

    void Dump(nlohmann::json& entry) const override;

private:
    std::string _text;
    float _fontSize = 48.f;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _bold = false;
    bool _wrap = true;
};

// A component that takes pointer clicks: the event system calls it when a
// press and release land on its object (or on a child that has no handler).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

} // namespace engine
