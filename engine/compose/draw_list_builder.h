// engine/compose/draw_list_builder.h: DrawListBuilder, which turns the scene,
// world and user interface alike, into a frame's draw list. It sits above
// both render/ and ui/, the two floors it reads.
//
// What goes in, bottom to top:
//  - The world: every enabled SpriteRenderer with a sprite on an active
//    object, by sorting order, then farther first (larger world z), then in
//    creation order. Its quad (or the nine slices of a sliced sprite drawn at
//    a size of its own) goes through the object's full 3D world transform and
//    is projected orthographically by the main camera, so a piece turning
//    about an in-plane axis is drawn foreshortened. A quad whose front faces
//    away from the camera is left out: a two-sided piece is two sprites back
//    to back, and only the one facing the camera shows. (So is a sprite
//    mirrored by one negative scale: mirror art with a half turn instead.)
//  - The user interface: the canvases' graphics in the event system's draw
//    order. An Image is drawn simple, sliced by its sprite's border, or
//    filled (horizontal from the left, vertical from the bottom, radial360
//    clockwise from the top) by its fill amount, tinted by its effective
//    colour and, when it is a button's image, the button's current tint. An
//    Image without a sprite is a plain rectangle of its colour. A Text is
//    laid out inside its rectangle at its font size times the canvas scale
//    (Text::LayOut: shrunk, wrapped or cut short when it does not fit).
//    Object scales (a panel's show animation) scale the drawn result.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/matrix.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/ui/graphic.h"

namespace engine {

class Button;
class Camera;
class Image;
class SpriteRenderer;
class Text;

// Builds a frame's draw list from the current runtime's scene. It keeps the
// text layouts of the last frame, so a label is laid out again only when its
// text, size, rectangle or style changed; one builder serves one backend.
class DrawListBuilder {
public:
    // The screen size is Screen's unless given.
    void Build(DrawList& out);
    void Build(DrawList& out, int screenWidth, int screenHeight);

    std::size_t CachedTextCount() const { return _texts.size(); }
    // Text layouts made since the builder began; a cached frame makes none.
    std::size_t TextLayoutCount() const { return _layoutsMade; }

private:
    struct Sorted {
        int order;
        float z;
        std::size_t index;
        SpriteRenderer* renderer;
        Matrix4x4 matrix;
    };
    struct TextEntry {
        std::string text;
        float pixelSize = 0.f;
        float width = 0.f;
        float height = 0.f;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = false;
        float floor = 0.f;
        TextOverflow overflow = TextOverflow::Fit;
        const Font* font = nullptr;
        TextLayout layout;
        long long stamp = 0;
    };

    void AddWorld(DrawList& out, const Camera* camera);
    void AddUi(DrawList& out);
    void AddImage(DrawList& out, const Image& image, Rect rect, Vector2 scale, float canvasScale);
    void AddText(DrawList& out, const Text& text, Rect rect, Vector2 scale, float canvasScale);
    Color ButtonTint(const Image& image) const;

    std::vector<Sorted> _sorted;
    std::vector<std::pair<const Image*, const Button*>> _buttonImages;
    std::unordered_map<const Text*, TextEntry> _texts;
    long long _stamp = 0;
    std::size_t _layoutsMade = 0;
};

} // namespace engine
