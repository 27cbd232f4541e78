/*
 * Measures the label after each change of text or width and scales its font from the size read at
 * creation, so a shorter text can grow back.
 */
#include "screens/fit_to_width.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/font.h"
#include "engine/ui/rect_transform.h"

void FitToWidth::Awake() {
    _text = GetComponent<engine::Text>();
    if (_text) _size = _text->fontSize();
}

void FitToWidth::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!_text || !rect || _size <= 0.f) return;
    const float width = rect->rectSize().x;
    if (_text->text() == _fitted && width == _fittedWidth) return;
    _fitted = _text->text();
    _fittedWidth = width;
    const auto& font =
        engine::Font::Default(_text->bold() ? engine::FontStyle::Bold : engine::FontStyle::Regular);
    const float needed = font ? font->MeasureWidth(_fitted, _size) : 0.f;
    // A little room at the ends, so the glyphs never touch the box.
    const float room = width * 0.96f;
    // At size 40 in a box 200 wide, the room is 192; a text needing 240 is set at 32. The default
    // floor stops it at 22.
    const float size = needed > room ? _size * room / needed : _size;
    _text->SetFontSize(std::max(size, _size * floor));
}
