// scenes/ui_kit.h: the small builders every screen is made of: canvases,
// placed rectangles, images from the art library, labels, icon and caption
// buttons, and the show and hide animation every panel carries (a fade, or a
// fade with a pop of its card, through a CanvasGroup). Sizes are canvas
// units of the 1080 x 1920 portrait reference.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/orientation_layout.h"
#include "engine/ui/rect_transform.h"

class ShowHidable;

namespace scenes::kit {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// Where a control sits in its parent: at an anchor point of the parent (the
// control's pivot is the same point of itself), moved by `offset`, at `size`.
struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 offset{};
    Vector2 size{100.f, 100.f};
};

// Anchors by name, for readable layouts.
inline constexpr Vector2 kTopLeft{0.f, 1.f};
inline constexpr Vector2 kTop{0.5f, 1.f};
inline constexpr Vector2 kTopRight{1.f, 1.f};
inline constexpr Vector2 kLeft{0.f, 0.5f};
inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kRight{1.f, 0.5f};
inline constexpr Vector2 kBottomLeft{0.f, 0.f};
inline constexpr Vector2 kBottom{0.5f, 0.f};
inline constexpr Vector2 kBottomRight{1.f, 0.f};

// The length of the panels' show and hide animations, in seconds.
inline constexpr float kShowSeconds = 0.25f;
inline constexpr float kHideSeconds = 0.2f;
// The loading cover comes up within a frame: it hides a scene change and
// must not make the player wait for it.
inline constexpr float kCoverShowSeconds = 1.f / 60.f;
inline constexpr float kCoverHideSeconds = 0.3f;

std::shared_ptr<engine::Sprite> Sprite(std::string_view name);

// The portrait reference canvas every screen is laid out on; held sideways
// it turns (1920 x 1080).
inline constexpr Vector2 kReference{1080.f, 1920.f};

// A root object with a canvas over the whole screen, and the arrangement its
// controls take when the screen is held sideways.

SceneObject& CanvasRoot(const char* name, int sortingOrder);
SceneObject& Node(const char* name, SceneObject& parent, const Place& place);

// Where `object` (a control, built upright) goes on a screen held sideways:
// kept by the arrangement of the canvas it is drawn on.
engine::OrientationLayout& SidewaysOf(SceneObject& object);
void Sideways(SceneObject& object, const Place& landscape,
              engine::OrientationLayout::Keep keep = engine::OrientationLayout::Keep::Nothing);
// The same for a placement that stretches between two anchors.
void SidewaysSpan(SceneObject& object, const engine::RectPlacement& landscape,
                  engine::OrientationLayout::Keep keep = engine::OrientationLayout::Keep::Nothing);
// A rectangle over the whole parent, inset by the given margins.
SceneObject& Stretched(const char* name, SceneObject& parent, float left = 0.f, float bottom = 0.f,
                       float right = 0.f, float top = 0.f);

// An image of the named sprite (sliced when the sprite has a border), or a
// plain rectangle of the colour when `sprite` is empty.
engine::Image& AddImage(SceneObject& object, std::string_view sprite, Color color,
                        bool raycastTarget = true);
engine::Text& AddText(SceneObject& object, std::string text, float fontSize, Color color,
                      bool bold = false,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Text& Label(const char* name, SceneObject& parent, const Place& place, std::string text,
                    float fontSize, Color color, bool bold = false,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A round button with a line icon; the icon dims with the button.
engine::Button& IconButton(const char* name, SceneObject& parent, const Place& place,
                           std::string_view icon, Color face, Color iconColor);
// A rounded button whose first child is its caption label.
engine::Button& CaptionButton(const char* name, SceneObject& parent, const Place& place,
                              std::string caption, float fontSize, Color face, Color textColor);

enum class Motion {
    Fade,   // the whole panel fades
    Pop,    // the panel fades and `card` grows into place, overshooting a little
    Settle, // the panel fades and `card` (a whole screen's content) eases in
    Cover,  // the loading cover: up in one frame, so nobody waits for it, then fading away
};
// Gives the panel its "Show" and "Hide" states on a new Animator, posing the
// alpha of a CanvasGroup on the panel (and the card's scale).
engine::Animator& AddPanelAnimator(ShowHidable& panel, Motion motion, SceneObject* card = nullptr);

} // namespace scenes::kit
