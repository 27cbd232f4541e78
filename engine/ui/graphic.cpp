/*
 * Works out the colour, fill and on-screen place of images and texts, and writes them into JSON
 * dumps. A text goes through Placement, which takes the screen rectangle, divides out the object's
 * UI scale, has LayOut fit the string with the default font, and scales the resulting ink back up.
 * Screen rectangles count y upwards while dumped boxes and text origins count it down from the
 * top, so each conversion subtracts the upper edge from the screen height. One reading scale,
 * shared by all texts, feeds every layout.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Color Graphic::EffectiveColor() const {
    Color c = _color;
    // The object's own group counts too, and nested groups multiply: two at 0.5 over an opaque
    // colour leave 0.25.
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>()) c.a *= g->alpha();
    return c;
}

void Image::SetFillAmount(float f) {
    _fillAmount = std::clamp(f, 0.f, 1.f);
}

void Image::Dump(nlohmann::json& entry) const {
    nlohmann::json image;
    image["sprite"] = _sprite ? _sprite->Name() : std::string();
    image["fill"] = _fillAmount;
    // Where it is drawn, as the texts are given, and how much shows through.
    if (auto* rt = GetComponent<RectTransform>()) {
        const Rect r = rt->screenRect();
        const float h = static_cast<float>(Screen::height());
        // A rectangle may have negative width or height, hence min, max and fabs. With a screen
        // 1080 high, y 100 and height 50 give a top of 930.
        image["screen"] = {std::min(r.x, r.x + r.width), h - std::max(r.y, r.y + r.height),
                           std::fabs(r.width), std::fabs(r.height)};
    }
    image["alpha"] = EffectiveColor().a;
    entry["image"] = image;
}

HorizontalAlignment HorizontalOf(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
        return HorizontalAlignment::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return HorizontalAlignment::Right;
    default:
        return HorizontalAlignment::Center;
    }
}

VerticalAlignment VerticalOf(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
        return VerticalAlignment::Top;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return VerticalAlignment::Bottom;
    default:
        return VerticalAlignment::Middle;
    }
}

// A negative extent is first moved to its low edge: y 300 with height -100 becomes 200, so the
// upper edge is 300 and the origin on a 1080 screen is 780.
Vector2 TextOrigin(Rect r, float screenHeight) {
    if (r.width < 0.f) r.x += r.width;
    if (r.height < 0.f) r.y += r.height;
    // Glyph edges go to whole pixels, as the glyphs were baked.
    return {std::round(r.x), std::round(screenHeight - (r.y + std::fabs(r.height)))};
}

namespace {
float g_readingScale = 1.f;
ResetHook resetReadingScale([] { g_readingScale = 1.f; });
} // namespace

void Text::SetReadingScale(float scale) {
    // Zero, negative and NaN all fail the test and fall back to 1.
    g_readingScale = scale > 0.f ? scale : 1.f;
}

float Text::ReadingScale() {
    return g_readingScale;
}

TextLayout Text::LayOut(float canvasScale, float width, float height) const {
    const std::shared_ptr<Font>& font = Font::Default(_bold ? FontStyle::Bold : FontStyle::Regular);
    if (!font) return {};
    // The minimum size follows the canvas scale alone; the reading scale enlarges only the size
    // asked for below.
    const TextFit fit{minFontSize() * canvasScale, _wrap, _overflow};
    return font->LayoutFitted(_text, _fontSize * canvasScale * g_readingScale, width, height,
                              HorizontalOf(_alignment), VerticalOf(_alignment), fit);
}

Text::OnScreen Text::Placement() const {
    OnScreen placed;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return placed;
    const Rect r = rt->screenRect();
    const float screenHeight = static_cast<float>(Screen::height());
    const Vector2 origin = TextOrigin(r, screenHeight);
    placed.box = {std::min(r.x, r.x + r.width), screenHeight - std::max(r.y, r.y + r.height),
                  std::fabs(r.width), std::fabs(r.height)};
    const Vector2 scale = UiScale(sceneObject());
    // Must precede the divisions by scale. The box is already filled in, so a text that draws
    // nothing still reports where it stands.
    if (scale.x == 0.f || scale.y == 0.f || _text.empty() || !(EffectiveColor().a > 0.f))
        return placed;
    Canvas* canvas = rt->canvas();
    const float k = canvas ? canvas->scaleFactor() : 1.f;
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    // Layout runs in unscaled units: a box 300 wide at scale 1.5 is laid out at 200, and ink 180
    // wide comes back as 270.
    const TextLayout layout = LayOut(k, std::fabs(r.width) / sx, std::fabs(r.height) / sy);
    if (layout.quads.empty()) return placed;
    // Edges are rounded, not sizes: ink from 10.4 to 20.6 covers 10 to 21, a width of 11.
    const float x0 = std::round(origin.x + layout.ink.x * sx);
    const float y0 = std::round(origin.y + layout.ink.y * sy);
    const float x1 = std::round(origin.x + (layout.ink.x + layout.ink.width) * sx);
    const float y1 = std::round(origin.y + (layout.ink.y + layout.ink.height) * sy);
    placed.drawn = {x0, y0, x1 - x0, y1 - y0};
    placed.shown = true;
    return placed;
}

void Text::Dump(nlohmann::json& entry) const {
    entry["text"] = _text;
    const OnScreen placed = Placement();
    // Left, top, width and height in pixels from the top left of the screen.
    entry["box"] = {placed.box.x, placed.box.y, placed.box.width, placed.box.height};
    entry["drawn"] = {placed.drawn.x, placed.drawn.y, placed.drawn.width, placed.drawn.height};
    entry["shown"] = placed.shown;
}

} // namespace engine
