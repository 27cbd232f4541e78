/*
 * Builds UI objects in layers: Node and Stretched make a child with its rectangle, AddImage and
 * AddText put a graphic on it, and the label and button builders combine these. Sideways
 * placements are not stored on the control but handed to one layout on its outermost canvas.
 * AddPanelAnimator registers a panel's "Show" and "Hide" states, which pose the panel's alpha and,
 * for some motions, a card's scale from the animation's progress.
 */
#include "scenes/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "scenes/art/library.h"
#include "screens/dim_with_button.h"
#include "screens/scene_fields.h"
#include "support/easing.h"
#include "support/player_settings.h"

namespace scenes::kit {

namespace {

void SetAlpha(SceneObject& object, float alpha) {
    // Without a CanvasGroup this does nothing, which is why AddPanelAnimator makes sure the panel
    // has one.
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void SetScale(const engine::Ref<SceneObject>& object, float scale) {
    if (object) object->transform().SetLocalScale({scale, scale, 1.f});
}

} // namespace

std::shared_ptr<engine::Sprite> Sprite(std::string_view name) {
    return Art::Library::Shared().Sprite(name);
}

// The layout is added here up front, so a later SidewaysOf on any descendant finds this one
// instead of adding its own.
SceneObject& CanvasRoot(const char* name, int sortingOrder) {
    auto& root = SceneObject::Create(name);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.SetReferenceResolution(kReference);
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::OrientationLayout>();
    return root;
}

engine::OrientationLayout& SidewaysOf(SceneObject& object) {
    SceneObject* root = &object;
    // The walk goes on past the first canvas to the top of the tree, so with nested canvases the
    // outermost one wins and its controls share a single layout. If no canvas is found, the object
    // itself gets the layout; attach a control to its canvas before asking.
    for (SceneObject* o = &object; o; o = o->parent())
        if (o->GetComponent<engine::Canvas>()) root = o;
    if (auto* layout = root->GetComponent<engine::OrientationLayout>()) return *layout;
    return root->AddComponent<engine::OrientationLayout>();
}

void Sideways(SceneObject& object, const Place& landscape, engine::OrientationLayout::Keep keep) {
    SidewaysSpan(object,
                 engine::RectPlacement::At(landscape.anchor, landscape.offset, landscape.size),
                 keep);
}

void SidewaysSpan(SceneObject& object, const engine::RectPlacement& landscape,
                  engine::OrientationLayout::Keep keep) {
    // The object must already have a RectTransform, as those made by Node and Stretched do; the
    // pointer is dereferenced unchecked.
    SidewaysOf(object).Place(*object.GetComponent<engine::RectTransform>(), landscape, keep);
}

SceneObject& Node(const char* name, SceneObject& parent, const Place& place) {
    auto& object = SceneObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchor(place.anchor);
    // Offsets are in canvas units with y pointing up, so a child anchored at kTop needs a negative
    // y to move down into its parent.
    rect.anchoredPosition = place.offset;
    rect.sizeDelta = place.size;
    return object;
}

SceneObject& Stretched(const char* name, SceneObject& parent, float left, float bottom, float right,
                       float top) {
    auto& object = SceneObject::Create(name, &parent);
    object.AddComponent<engine::RectTransform>().Stretch(left, bottom, right, top);
    return object;
}

engine::Image& AddImage(SceneObject& object, std::string_view sprite, Color color,
                        bool raycastTarget) {
    auto& image = object.AddComponent<engine::Image>();
    if (!sprite.empty()) {
        image.SetSprite(Sprite(sprite));
        // The name must resolve to a sprite, since its border is read at once. Slicing keeps the
        // border's corners unstretched when the rectangle is larger than the art.
        if (!image.sprite()->Border().IsZero()) image.SetType(engine::Image::Type::Sliced);
    }
    image.SetColor(color);
    image.SetRaycastTarget(raycastTarget);
    return image;
}

engine::Text& AddText(SceneObject& object, std::string text, float fontSize, Color color, bool bold,
                      engine::TextAnchor alignment) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetAlignment(alignment);
    return label;
}

engine::Text& Label(const char* name, SceneObject& parent, const Place& place, std::string text,
                    float fontSize, Color color, bool bold, engine::TextAnchor alignment) {
    return AddText(Node(name, parent, place), std::move(text), fontSize, color, bold, alignment);
}

engine::Button& IconButton(const char* name, SceneObject& parent, const Place& place,
                           std::string_view icon, Color face, Color iconColor) {
    auto& object = Node(name, parent, place);
    AddImage(object, Art::SpriteNames::RoundButton, face);
    auto& button = object.AddComponent<engine::Button>();
    // The round art keeps a margin for its shadow; the icon fills the face.
    const float side = std::min(place.size.x, place.size.y) * 0.5f;
    // The icon takes half the shorter side and is raised by 6% of its own size: a 120 x 100 button
    // gets a 50 x 50 icon, 3 units above centre.
    auto& iconObject = Node("Icon", object, {kCentre, {0.f, side * 0.06f}, {side, side}});
    // The icon is no raycast target, so a press over it lands on the face, which belongs to the
    // button's own object.
    AddImage(iconObject, icon, iconColor, false);
    object.AddComponent<DimWithButton>();
    return button;
}

engine::Button& CaptionButton(const char* name, SceneObject& parent, const Place& place,
                              std::string caption, float fontSize, Color face, Color textColor) {
    auto& object = Node(name, parent, place);
    AddImage(object, Art::SpriteNames::Button, face);
    auto& button = object.AddComponent<engine::Button>();
    // The face sits above the art's lip and shadow: centre the caption on it,
    // clear of its rounded ends (a long caption shrinks rather than fill the
    // face from end to end).
    auto& label = Stretched("Caption", object, 30.f, 28.f, 30.f, 12.f);
    // The margins are 28 below and 12 above, which puts the caption 8 units above the button's
    // middle; a 360 x 150 button leaves it a 300 x 110 box.
    AddText(label, std::move(caption), fontSize, textColor, true);
    object.AddComponent<DimWithButton>();
    return button;
}

// The states' callbacks run long after this call returns, so they capture the card reference and
// the motion check by value. The check is made on every pose, so a changed setting takes effect
// even partway through an animation.
engine::Animator& AddPanelAnimator(ShowHidable& panel, Motion motion, SceneObject* card) {
    SceneObject& object = panel.sceneObject();
    if (!object.GetComponent<engine::CanvasGroup>()) object.AddComponent<engine::CanvasGroup>();
    auto& animator = object.AddComponent<engine::Animator>();
    engine::Ref<SceneObject> popped(card);
    // With reduced motion (the player's setting or the system's) a card
    // only fades: it neither grows nor settles.
    const auto moving = [] { return !PlayerSettings::ReducedMotion(); };
    // Pop and Settle need a card; without one they fall through to the plain fade at the end.
    if (motion == Motion::Pop && card) {
        animator.AddState("Show", kShowSeconds, [popped, moving](SceneObject& o, float t) {
            // The fade runs 1.6 times as fast as the growth: alpha is full at t = 0.625, about
            // 0.16 s into the 0.25 s, so the overshoot is seen on an opaque card.
            SetAlpha(o, Easing::OutCubic(std::min(1.f, t * 1.6f)));
            // Grows from 0.86 to 1, passing 1 on the way because OutBack overshoots. Under reduced
            // motion the scale is still written as 1, which clears the 0.94 that an earlier Hide
            // may have left.
            SetScale(popped, moving() ? 0.86f + 0.14f * Easing::OutBack(t) : 1.f);
        });
        animator.AddState("Hide", kHideSeconds, [popped, moving](SceneObject& o, float t) {
            SetAlpha(o, 1.f - Easing::InCubic(t));
            SetScale(popped, moving() ? 1.f - 0.06f * Easing::InCubic(t) : 1.f);
        });
    } else if (motion == Motion::Settle && card) {
        // A gentler form of Pop for large content: it starts at 0.96, never overshoots, and fades
        // over the whole duration; hiding shrinks it only to 0.98.
        animator.AddState("Show", kShowSeconds, [popped, moving](SceneObject& o, float t) {
            SetAlpha(o, Easing::OutCubic(t));
            SetScale(popped, moving() ? 0.96f + 0.04f * Easing::OutCubic(t) : 1.f);
        });
        animator.AddState("Hide", kHideSeconds, [popped, moving](SceneObject& o, float t) {
            SetAlpha(o, 1.f - Easing::InCubic(t));
            SetScale(popped, moving() ? 1.f - 0.02f * Easing::InCubic(t) : 1.f);
        });
    } else if (motion == Motion::Cover) {
        // The cover fades in linearly, as its single frame leaves no room for a curve. A card
        // passed with this motion is ignored.
        animator.AddState("Show", kCoverShowSeconds,
                          [](SceneObject& o, float t) { SetAlpha(o, t); });
        animator.AddState("Hide", kCoverHideSeconds,
                          [](SceneObject& o, float t) { SetAlpha(o, 1.f - Easing::InCubic(t)); });
    } else {
        animator.AddState("Show", kShowSeconds,
                          [](SceneObject& o, float t) { SetAlpha(o, Easing::OutCubic(t)); });
        animator.AddState("Hide", kHideSeconds,
                          [](SceneObject& o, float t) { SetAlpha(o, 1.f - Easing::InCubic(t)); });
    }
    // The panel receives the animator only once both states are registered.
    engine::SceneFields<ShowHidable>::SetAnimator(panel, &animator);
    return animator;
}

} // namespace scenes::kit
