#include "engine/compose/draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// An axis-aligned rectangle given bottom-up (as RectTransform and SlicedQuads
// give them), drawn into the top-down list.
// Its edges go to whole pixels: neighbouring slices then share their edges
// exactly (a rasteriser that rounds a rectangle's position and size apart
// would open a seam between them), and the controls stay crisp.
void AddRect(DrawList& out, const std::shared_ptr<Texture>& texture, const Rect& r,
             const UvRect& uv, Rgba32 color) {
    const float h = static_cast<float>(out.height);
    const float top = std::round(h - (r.y + r.height)), bottom = std::round(h - r.y);
    const float left = std::round(r.x), right = std::round(r.x + r.width);
    if (left == right || top == bottom) return;
    const Vector2 position[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    const Vector2 uvs[4] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
    out.AddQuad(texture, position, uvs, color);
}

// The sprite's shape fitted inside `r` about the control's pivot.
Rect PreserveAspect(Rect r, const Sprite& sprite, Vector2 pivot) {
    const Rect& t = sprite.TextureRect();
    float aspect = t.width / t.height;
    if (!(r.width > 0.f) || !(r.height > 0.f)) return r;
    float w = r.width, h = r.height;
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {r.x + (r.width - w) * pivot.x, r.y + (r.height - h) * pivot.y, w, h};
}

// A radial fill of `amount`, clockwise from the top, as a fan around the
// centre. Positions and UVs are placed in the unit square of the rectangle,
// so its corners sit at 45° steps whatever its shape.
void AddRadialFill(DrawList& out, const std::shared_ptr<Texture>& texture, const Rect& r,
                   const UvRect& uv, float amount, Rgba32 color) {
    const float h = static_cast<float>(out.height);
    auto emit = [&](float fx, float fy) {
        Vector2 p{r.x + fx * r.width, h - (r.y + fy * r.height)};
        Vector2 t{uv.u0 + fx * (uv.u1 - uv.u0), uv.v1 + fy * (uv.v0 - uv.v1)};
        out.AddVertex(p, t, color);
    };
    auto edge = [&](float degrees) {
        float a = degrees * kDeg2Rad;
        float dx = std::sin(a), dy = std::cos(a);
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        emit(0.5f + dx * k, 0.5f + dy * k);
    };
    const float sweep = amount * 360.f;
    out.BeginMesh(texture);
    emit(0.5f, 0.5f);
    edge(0.f);
    int n = 1;
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        if (corner >= sweep) break;
        edge(corner);
        ++n;
        out.AddTriangle(0, n - 1, n);
    }
    edge(sweep);
    ++n;
    out.AddTriangle(0, n - 1, n);
}

} // namespace

void DrawListBuilder::Build(DrawList& out) {
    Build(out, Screen::width(), Screen::height());
}

void DrawListBuilder::Build(DrawList& out, int screenWidth, int screenHeight) {
    Camera* camera = Camera::main();
    out.Reset(screenWidth, screenHeight, camera ? camera->backgroundColor() : Color::Black());
    ++_stamp;
    if (screenWidth <= 0 || screenHeight <= 0) return;
    AddWorld(out, camera);
    AddUi(out);
}

// ---- the world ------------------------------------------------------------------

void DrawListBuilder::AddWorld(DrawList& out, const Camera* camera) {
    if (!camera || !(camera->orthographicSize() > 0.f)) return;
    const Vector3 eye = camera->transform().position();
    const float w = static_cast<float>(out.width), h = static_cast<float>(out.height);
    // Pixels per world unit, the same along both axes.
    const float ppu = h * 0.5f / camera->orthographicSize();

    std::vector<SpriteRenderer*> renderers = Runtime::Current().FindObjectsOfType<SpriteRenderer>();
    _sorted.clear();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        SpriteRenderer* r = renderers[i];
        if (!r->enabled() || !r->sprite() || !(r->color().a > 0.f)) continue;
        Matrix4x4 m = r->transform().LocalToWorld();
        // The z of the quad's normal, from the in-plane axes: not positive
        // means the front faces away (or the quad stands edge on).
        float facing = m.m[0][0] * m.m[1][1] - m.m[1][0] * m.m[0][1];
        if (!(facing > 0.f)) continue;
        _sorted.push_back({r->sortingOrder(), m.m[3][2], i, r, m});
    }
    std::sort(_sorted.begin(), _sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    });

    SpriteQuad single;
    for (const Sorted& s : _sorted) {
        const SpriteRenderer& r = *s.renderer;
        const Sprite& sprite = *r.sprite();
        const Matrix4x4& m = s.matrix;
        const Rgba32 color = ToRgba32(r.color());
        const std::shared_ptr<Texture>& texture = sprite.GetTexture();
        Rect local = r.LocalRect();
        // A sprite that is not turned (a tile at rest) is an upright
        // rectangle on screen: its edges go to whole pixels, as the user
        // interface's do, so its slices meet without a seam.
        const bool upright = m.m[1][0] == 0.f && m.m[0][1] == 0.f;

        std::vector<SpriteQuad> sliced;
        const SpriteQuad* quads = &single;
        std::size_t count = 1;
        if (r.hasOwnSize() && !sprite.Border().IsZero()) {
            sliced = SlicedQuads(sprite, local, 1.f / sprite.PixelsPerUnit());
            quads = sliced.data();
            count = sliced.size();
        } else {
            single = {local, sprite.Uv()};
        }

        for (std::size_t q = 0; q < count; ++q) {
            const Rect& lr = quads[q].rect;
            const UvRect& uv = quads[q].uv;
            const float xs[4] = {lr.x, lr.x + lr.width, lr.x + lr.width, lr.x};
            const float ys[4] = {lr.y + lr.height, lr.y + lr.height, lr.y, lr.y};
            Vector2 position[4];
            float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
            for (int c = 0; c < 4; ++c) {
                float wx = m.m[0][0] * xs[c] + m.m[1][0] * ys[c] + m.m[3][0];
                float wy = m.m[0][1] * xs[c] + m.m[1][1] * ys[c] + m.m[3][1];
                Vector2 p{(wx - eye.x) * ppu + w * 0.5f, h * 0.5f - (wy - eye.y) * ppu};
                if (upright) p = {std::round(p.x), std::round(p.y)};
                position[c] = p;
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            if (maxX < 0.f || minX > w || maxY < 0.f || minY > h) continue;
            const Vector2 uvs[4] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
            out.AddQuad(texture, position, uvs, color);
        }
    }
}

// ---- the user interface ---------------------------------------------------------

Color DrawListBuilder::ButtonTint(const Image& image) const {
    auto it = std::lower_bound(_buttonImages.begin(), _buttonImages.end(), &image,
                               [](const std::pair<const Image*, const Button*>& e, const Image* i) {
                                   return e.first < i;
                               });
    if (it == _buttonImages.end() || it->first != &image) return Color::White();
    return it->second->CurrentTint();
}

void DrawListBuilder::AddUi(DrawList& out) {
    LayoutGroup::ArrangeAll();
    _buttonImages.clear();
    for (Button* b : Runtime::Current().FindObjectsOfType<Button>())
        if (b->enabled())
            if (Image* image = b->image()) _buttonImages.emplace_back(image, b);
    std::sort(_buttonImages.begin(), _buttonImages.end());

    for (Graphic* g : EventSystem::GraphicsInDrawOrder()) {
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt) continue;
        Vector2 scale = UiScale(g->sceneObject());
        if (scale.x == 0.f || scale.y == 0.f) continue;
        Canvas* canvas = rt->canvas();
        float k = canvas ? canvas->scaleFactor() : 1.f;
        Rect r = rt->screenRect();
        if (auto* image = ComponentCast<Image>(g)) {
            if (image->preserveAspect() && image->sprite() && image->type() != Image::Type::Sliced)
                r = PreserveAspect(r, *image->sprite(), rt->pivot);
            AddImage(out, *image, r, scale, k);
        } else if (auto* text = ComponentCast<Text>(g)) {
            AddText(out, *text, r, scale, k);
        }
    }

    // Labels that were not drawn this frame are forgotten.
    for (auto it = _texts.begin(); it != _texts.end();)
        it = it->second.stamp == _stamp ? std::next(it) : _texts.erase(it);
}

void DrawListBuilder::AddImage(DrawList& out, const Image& image, Rect r, Vector2 scale,
                               float canvasScale) {
    Color c = image.EffectiveColor() * ButtonTint(image);
    if (!(c.a > 0.f)) return;
    const Rgba32 color = ToRgba32(c);
    const Sprite* sprite = image.sprite().get();
    static const std::shared_ptr<Texture> kNoTexture;
    const std::shared_ptr<Texture>& texture = sprite ? sprite->GetTexture() : kNoTexture;
    UvRect uv = sprite ? sprite->Uv() : UvRect{};

    // A negative scale mirrors the control: the rectangle comes back with a
    // negative size, which is the UVs turned round.
    if (r.width < 0.f) {
        r.x += r.width;
        r.width = -r.width;
        std::swap(uv.u0, uv.u1);
    }
    if (r.height < 0.f) {
        r.y += r.height;
        r.height = -r.height;
        std::swap(uv.v0, uv.v1);
    }

    switch (image.type()) {
    case Image::Type::Sliced:
        if (sprite && !sprite->Border().IsZero()) {
            // Borders are one canvas unit per texel at 100 texels per unit,
            // scaled with the canvas and the control.
            float borderScale = 100.f / sprite->PixelsPerUnit() * canvasScale *
                                std::min(std::fabs(scale.x), std::fabs(scale.y));
            for (const SpriteQuad& q : SlicedQuads(*sprite, r, borderScale))
                AddRect(out, texture, q.rect, q.uv, color);
            return;
        }
        break;
    case Image::Type::Filled: {
        const float f = image.fillAmount();
        if (!(f > 0.f)) return;
        if (f >= 1.f) break;
        switch (image.fillMethod()) {
        case Image::FillMethod::Horizontal:
            r.width *= f;
            uv.u1 = uv.u0 + (uv.u1 - uv.u0) * f;
            break;
        case Image::FillMethod::Vertical:
            r.height *= f;
            uv.v0 = uv.v1 + (uv.v0 - uv.v1) * f;
            break;
        case Image::FillMethod::Radial360:
            AddRadialFill(out, texture, r, uv, f, color);
            return;
        }
        break;
    }
    case Image::Type::Simple:
        break;
    }
    AddRect(out, texture, r, uv, color);
}

void DrawListBuilder::AddText(DrawList& out, const Text& text, Rect r, Vector2 scale,
                              float canvasScale) {
    auto cached = _texts.find(&text);
    Color c = text.EffectiveColor();
    if (!(c.a > 0.f) || text.text().empty()) {
        if (cached != _texts.end()) cached->second.stamp = _stamp;
        return;
    }
    const Font* font = Font::Default(text.bold() ? FontStyle::Bold : FontStyle::Regular).get();
    if (!font) return;

    // The layout is made at the control's unscaled size; an animated scale
    // only stretches the glyphs, so a growing panel does not lay out again.
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    const float px = text.fontSize() * canvasScale;
    const float width = std::fabs(r.width) / sx, height = std::fabs(r.height) / sy;
    if (cached == _texts.end()) cached = _texts.emplace(&text, TextEntry{}).first;
    TextEntry& e = cached->second;
    if (e.stamp == 0 || e.font != font || e.pixelSize != px || e.width != width ||
        e.height != height || e.alignment != text.alignment() || e.wrap != text.wrap() ||
        e.floor != text.minFontSize() || e.overflow != text.overflow() || e.text != text.text()) {
        e.text = text.text();
        e.font = font;
        e.pixelSize = px;
        e.width = width;
        e.height = height;
        e.alignment = text.alignment();
        e.wrap = text.wrap();
        e.floor = text.minFontSize();
        e.overflow = text.overflow();
        e.layout = text.LayOut(canvasScale, width, height);
        ++_layoutsMade;
    }
    e.stamp = _stamp;

    const Vector2 origin = TextOrigin(r, static_cast<float>(out.height));
    const float left = origin.x, top = origin.y;
    const Rgba32 color = ToRgba32(c);
    for (const GlyphQuad& q : e.layout.quads) {
        const float x0 = std::round(left + q.rect.x * sx);
        const float x1 = std::round(left + (q.rect.x + q.rect.width) * sx);
        const float y0 = std::round(top + q.rect.y * sy);
        const float y1 = std::round(top + (q.rect.y + q.rect.height) * sy);
        const Vector2 position[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const Vector2 uvs[4] = {
            {q.uv.u0, q.uv.v0}, {q.uv.u1, q.uv.v0}, {q.uv.u1, q.uv.v1}, {q.uv.u0, q.uv.v1}};
        out.AddQuad(q.texture, position, uvs, color);
    }
}

} // namespace engine
