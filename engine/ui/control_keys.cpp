/*
 * Decides who gets a key press: keyboard navigation first, then control shortcuts and whatever
 * Escape can close. The candidates are gathered before anything acts, ranked by how late they are
 * drawn, and served from the top-most down. Each one served uses up its keys, and those further
 * down are checked again before their turn, so one press does not act twice. EscapeWouldClose
 * answers a similar question for Escape without using the key or pressing anything.
 */
#include "engine/ui/control_keys.h"

#include <algorithm>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/graphic.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// One that could take a press: a control's shortcut or something Escape closes.
struct Taker {
    // Stays -1 when none of its graphics is drawn; such a taker is still served, but after the
    // drawn ones. Exactly one of the two pointers below is set.
    int rank = -1; // the draw order of its last drawn graphic: higher lies on top
    KeyShortcut* shortcut = nullptr;
    BackHandler* back = nullptr;
};

bool AnyChordDown(const KeyShortcut& shortcut) {
    return std::any_of(shortcut.keys.begin(), shortcut.keys.end(), [](const KeyChord& chord) {
        return Input::GetKeyDown(chord.key, chord.modifiers);
    });
}

// Nothing covers the middle of `layer`: the top-most graphic there is its own.
bool OnTop(SceneObject& layer) {
    auto* rect = layer.GetComponent<RectTransform>();
    if (!rect) return false;
    const Rect r = rect->screenRect();
    const std::vector<Graphic*> hits =
        EventSystem::RaycastAll({r.x + r.width / 2.f, r.y + r.height / 2.f});
    // A hit on a child counts as the layer's own, so a menu's buttons do not cover the menu.
    return !hits.empty() && hits.front()->sceneObject().IsWithin(layer);
}

int DrawRank(const std::vector<Graphic*>& drawn, const SceneObject& object) {
    // Searched from the end, so the object's last drawn graphic decides: with graphics at 3 and 7
    // the rank is 7.
    for (int i = static_cast<int>(drawn.size()) - 1; i >= 0; --i)
        if (drawn[static_cast<std::size_t>(i)]->sceneObject().IsWithin(object)) return i;
    return -1;
}

void PressShortcutsAndGoBack() {
    std::vector<Taker> takers;
    for (KeyShortcut* shortcut : Runtime::Current().FindObjectsOfType<KeyShortcut>())
        if (shortcut->enabled() && AnyChordDown(*shortcut)) takers.push_back({-1, shortcut, {}});
    // A shortcut presses its control only while a pointer could.
    if (!takers.empty()) {
        const std::vector<SceneObject*> reachable = FocusNavigation::ReachableControls();
        std::erase_if(takers, [&](const Taker& t) {
            return std::find(reachable.begin(), reachable.end(), &t.shortcut->sceneObject()) ==
                   reachable.end();
        });
    }
    // Added after the filter above, which reads t.shortcut and would meet a null one here. These
    // are tested with OnTop instead of the list of reachable controls.
    if (Input::GetKeyDown(Key::Escape))
        for (BackHandler* back : Runtime::Current().FindObjectsOfType<BackHandler>())
            if (back->CanGoBack() && OnTop(back->BackLayer())) takers.push_back({-1, {}, back});
    if (takers.empty()) return;

    const std::vector<Graphic*> drawn = EventSystem::GraphicsInDrawOrder();
    for (Taker& t : takers)
        t.rank = DrawRank(drawn, t.shortcut ? t.shortcut->sceneObject() : t.back->BackLayer());
    // Top-most first. There are a handful at most; a sort would only add
    // weight to the phone's download.
    while (!takers.empty()) {
        auto top = takers.begin();
        // The strict comparison leaves a tie with the earlier entry, so at equal rank a shortcut
        // goes before a back handler.
        for (auto it = takers.begin(); it != takers.end(); ++it)
            if (it->rank > top->rank) top = it;
        // Copied first, since erasing invalidates `top`.
        const Taker t = *top;
        takers.erase(top);
        if (t.back) {
            if (!Input::GetKeyDown(Key::Escape)) continue;
            Input::UseKey(Key::Escape);
            Runtime::Guarded("back", [&t] { t.back->GoBack(); });
            continue;
        }
        if (!AnyChordDown(*t.shortcut)) continue;
        // Uses up each of its chords that is down, not just the first, so two of its keys pressed
        // together give one click and leave neither to a taker below.
        for (const KeyChord& chord : t.shortcut->keys)
            if (Input::GetKeyDown(chord.key, chord.modifiers)) Input::UseKey(chord.key);
        EventSystem::Click(t.shortcut->sceneObject());
    }
}

} // namespace

bool ControlKeys::EscapeWouldClose() {
    for (BackHandler* back : Runtime::Current().FindObjectsOfType<BackHandler>())
        if (back->CanGoBack() && OnTop(back->BackLayer())) return true;
    std::vector<SceneObject*> escaping;
    for (KeyShortcut* shortcut : Runtime::Current().FindObjectsOfType<KeyShortcut>())
        if (shortcut->enabled() &&
            std::any_of(shortcut->keys.begin(), shortcut->keys.end(), [](const KeyChord& chord) {
                return chord.key == Key::Escape && chord.modifiers == KeyModifiers::None;
            }))
            escaping.push_back(&shortcut->sceneObject());
    if (escaping.empty()) return false;
    const std::vector<SceneObject*> reachable = FocusNavigation::ReachableControls();
    return std::any_of(escaping.begin(), escaping.end(), [&](SceneObject* object) {
        return std::find(reachable.begin(), reachable.end(), object) != reachable.end();
    });
}

void ControlKeys::Process() {
    if (!Input::AnyKeyDown()) return;
    if (FocusNavigation* navigation = FocusNavigation::Current();
        navigation && navigation->isActiveAndEnabled())
        navigation->ProcessKeys();
    // Asked again because navigation may have used up the keys.
    if (Input::AnyKeyDown()) PressShortcutsAndGoBack();
}

} // namespace engine
