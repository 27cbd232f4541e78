#include "scenes/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "scenes/art/library.h"
#include "screens/scene_fields.h"

namespace scenes::kit {

namespace {

float EaseOutCubic(float t) {
    const float u = 1.f - t;
    return 1.f - u * u * u;
}

float EaseInCubic(float t) {
    return t * t * t;
}

// Overshoots a little before settling, so a card lands rather than stops.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1.f;
    const float u = t - 1.f;
    return 1.f + c3 * u * u * u + c1 * u * u;
}

void SetAlpha(SceneObject& object, float alpha) {
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

void SetScale(const engine::Ref<SceneObject>& object, float scale) {
    if (object) object->transform().SetLocalScale({scale, scale, 1.f});
}

} // namespace

std::shared_ptr<engine::Sprite> Sprite(std::string_view name) {
    return Art::Library::Shared().Sprite(name);
}

SceneObject& CanvasRoot(const char* name, int sortingOrder) {
    auto& root = SceneObject::Create(name);
    root.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    root.AddComponent<engine::RectTransform>().Stretch();
    return root;
}

SceneObject& Node(const char* name, SceneObject& parent, const Place& place) {
    auto& object = SceneObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchor(place.anchor);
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
    auto& iconObject = Node("Icon", object, {kCentre, {0.f, side * 0.06f}, {side, side}});
    AddImage(iconObject, icon, iconColor, false);
    object.AddComponent<DimWithButton>();
    return button;
}

engine::Button& CaptionButton(const char* name, SceneObject& parent, const Place& place,
                              std::string caption, float fontSize, Color face, Color textColor) {
    auto& object = Node(name, parent, place);
    AddImage(object, Art::SpriteNames::Button, face);
    auto& button = object.AddComponent<engine::Button>();
    // The face sits above the art's lip and shadow: centre the caption on it.
    auto& label = Stretched("Caption", object, 16.f, 28.f, 16.f, 12.f);
    AddText(label, std::move(caption), fontSize, textColor, true);
    object.AddComponent<DimWithButton>();
    return button;
}

engine::Animator& AddPanelAnimator(ShowHidable& panel, Motion motion, SceneObject* card) {
    SceneObject& object = panel.sceneObject();
    if (!object.GetComponent<engine::CanvasGroup>()) object.AddComponent<engine::CanvasGroup>();
    auto& animator = object.AddComponent<engine::Animator>();
    engine::Ref<SceneObject> popped(card);
    if (motion == Motion::Pop && card) {
        animator.AddState("Show", kShowSeconds, [popped](SceneObject& o, float t) {
            SetAlpha(o, EaseOutCubic(std::min(1.f, t * 1.6f)));
            SetScale(popped, 0.86f + 0.14f * EaseOutBack(t));
        });
        animator.AddState("Hide", kHideSeconds, [popped](SceneObject& o, float t) {
            SetAlpha(o, 1.f - EaseInCubic(t));
            SetScale(popped, 1.f - 0.06f * EaseInCubic(t));
        });
    } else if (motion == Motion::Settle && card) {
        animator.AddState("Show", kShowSeconds, [popped](SceneObject& o, float t) {
            SetAlpha(o, EaseOutCubic(t));
            SetScale(popped, 0.96f + 0.04f * EaseOutCubic(t));
        });
        animator.AddState("Hide", kHideSeconds, [popped](SceneObject& o, float t) {
            SetAlpha(o, 1.f - EaseInCubic(t));
            SetScale(popped, 1.f - 0.02f * EaseInCubic(t));
        });
    } else {
        animator.AddState("Show", kShowSeconds,
                          [](SceneObject& o, float t) { SetAlpha(o, EaseOutCubic(t)); });
        animator.AddState("Hide", kHideSeconds,
                          [](SceneObject& o, float t) { SetAlpha(o, 1.f - EaseInCubic(t)); });
    }
    engine::SceneFields<ShowHidable>::SetAnimator(panel, &animator);
    return animator;
}

// ---- DimWithButton ----------------------------------------------------------

void DimWithButton::Awake() {
    _button = GetComponent<engine::Button>();
}

void DimWithButton::LateUpdate() {
    if (!_button) return;
    const bool dim = !_button->interactable();
    if (dim == _dimmed) return;
    _dimmed = dim;
    const float factor = dim ? _button->disabledTint.a : 1.f / _button->disabledTint.a;
    for (engine::Graphic* g : sceneObject().GetComponentsInChildren<engine::Graphic>(true)) {
        if (&g->sceneObject() == &sceneObject()) continue;
        Color c = g->color();
        c.a = std::clamp(c.a * factor, 0.f, 1.f);
        g->SetColor(c);
    }
}

// ---- PopIn ------------------------------------------------------------------

namespace {
constexpr float kPopSeconds = 0.28f;
}

void PopIn::OnEnable() {
    _time = 0.f;
    transform().SetLocalScale({0.3f, 0.3f, 1.f});
}

void PopIn::Update() {
    if (_time >= kPopSeconds) return;
    _time += engine::Time::DeltaTime();
    const float s = 0.3f + 0.7f * EaseOutBack(std::min(1.f, _time / kPopSeconds));
    transform().SetLocalScale({s, s, 1.f});
}

} // namespace scenes::kit
