#include "scenes/start_scene.h"

#include "engine/text/catalogue.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/key_shortcut.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "levels/game_manager.h"
#include "levels/resource_manager.h"
#include "levels/scene_fields.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/scene_fields.h"
#include "services/screen_shot_manager.h"
#include "support/audio_manager.h"

namespace scenes {

namespace {

using engine::SceneObject;
using namespace kit;
namespace N = Art::SpriteNames;

// A dimmed screen with a card in the middle; the card is what pops.
SceneObject& PopUpFrame(SceneObject& panelObject, float cardHeight) {
    // The dim and the card are siblings, so scaling the card for a pop leaves the dim covering the
    // whole screen.
    auto& dim = Stretched("Dim", panelObject);
    AddImage(dim, {}, Palette::Overlay);
    auto& card = Node("Card", panelObject, {kCentre, {0.f, 0.f}, {900.f, cardHeight}});
    AddImage(card, N::Panel, Palette::Panel);
    return card;
}

PopUpPanel& BuildPopUp(SceneObject& root) {
    auto& object = SceneObject::Create("PopUpPanel", &root);
    object.SetActive(false);
    auto& panel = object.AddComponent<PopUpPanel>();
    // Up to five slots: a pair at the foot, a second pair above it and a wide
    // slot on top, for a pop-up that offers several ways on. A pop-up of
    // fewer buttons fills the foot first and leaves the space under the
    // message free.
    auto& card = PopUpFrame(object, 940.f);
    auto& title = Label("Title", card, {kTop, {0.f, -70.f}, {780.f, 110.f}}, "", 72.f,
                        Palette::TextPrimary, true);
    auto& message = Label("Message", card, {kCentre, {0.f, 190.f}, {760.f, 200.f}}, "", 46.f,
                          Palette::TextSecondary);
    auto pair = [&card](const char* name, float x, float y, Color fill, Color text) -> auto& {
        return CaptionButton(name, card, {kBottom, {x, y}, {360.f, 150.f}}, "", 52.f, fill, text);
    };
    auto& first = pair("Button0", -200.f, 60.f, Palette::ButtonQuiet, Palette::TextPrimary);
    auto& second = pair("Button1", 200.f, 60.f, Palette::ButtonAccent, Palette::TextOnAccent);
    auto& third = pair("Button2", -200.f, 240.f, Palette::ProgressBar, Palette::TextOnAccent);
    auto& fourth = pair("Button3", 200.f, 240.f, Palette::ProgressBar, Palette::TextOnAccent);
    auto& fifth = CaptionButton("Button4", card, {kBottom, {0.f, 420.f}, {760.f, 150.f}}, "", 52.f,
                                Palette::ButtonQuiet, Palette::TextPrimary);
    engine::SceneFields<PopUpPanel>::Wire(panel, &title, &message,
                                          {&first, &second, &third, &fourth, &fifth});
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

RatingPopUp& BuildRatingPopUp(SceneObject& root) {
    auto& object = SceneObject::Create("RatingPopUp", &root);
    object.SetActive(false);
    auto& panel = object.AddComponent<RatingPopUp>();
    auto& card = PopUpFrame(object, 820.f);
    Label("Title", card, {kTop, {0.f, -70.f}, {780.f, 110.f}}, engine::Tr("rating.title"), 68.f,
          Palette::TextPrimary, true);
    auto& stars = Node("Stars", card, {kTop, {0.f, -210.f}, {420.f, 120.f}});
    for (int i = 0; i < 3; ++i) {
        auto& star = Node("Star", stars, {kCentre, {(i - 1) * 130.f, 0.f}, {120.f, 120.f}});
        AddImage(star, N::StarFilled, Color::White(), false);
    }
    Label("Message", card, {kCentre, {0.f, -20.f}, {760.f, 200.f}}, engine::Tr("rating.message"),
          44.f, Palette::TextSecondary);
    auto& later =
        CaptionButton("Later", card, {kBottom, {-200.f, 60.f}, {360.f, 150.f}},
                      engine::Tr("rating.later"), 52.f, Palette::ButtonQuiet, Palette::TextPrimary);
    auto& rate = CaptionButton("Rate", card, {kBottom, {200.f, 60.f}, {360.f, 150.f}},
                               engine::Tr("rating.rate"), 52.f, Palette::ButtonAccent,
                               Palette::TextOnAccent);
    later.onClick.Subscribe(&panel, &RatingPopUp::OnClickLater);
    engine::KeyShortcut::Add(later.sceneObject(), {{engine::Key::Escape}});
    rate.onClick.Subscribe(&panel, &RatingPopUp::OnClickRate);
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

LoadingPanel& BuildLoadingCover(SceneObject& root) {
    auto& object = Stretched("LoadingPanel", root);
    object.SetActive(false);
    auto& panel = object.AddComponent<LoadingPanel>();
    AddImage(object, {}, Palette::BackgroundMiddle);
    auto& mark = Node("Mark", object, {kCentre, {0.f, 120.f}, {220.f, 220.f}});
    AddImage(mark, N::PieceFront, Color::White(), false);
    Label("Title", object, {kCentre, {0.f, -60.f}, {900.f, 140.f}}, engine::Tr("game.name"), 110.f,
          Palette::TextPrimary, true);
    Label("Loading", object, {kCentre, {0.f, -170.f}, {900.f, 80.f}}, engine::Tr("loading"), 44.f,
          Palette::TextSecondary);
    AddPanelAnimator(panel, Motion::Cover);
    return panel;
}

// The keyboard's focus ring, on a canvas over everything, serving every
// scene after this one.
void BuildFocusRing() {
    // Order 110, ten above the shared panels' canvas, so the ring can also frame a button on a
    // pop-up.
    auto& root = CanvasRoot("FocusRing", kSharedCanvasOrder + 10);
    root.DontDestroyOnLoad();
    auto& navigation = root.AddComponent<engine::FocusNavigation>();
    auto& ring = SceneObject::Create("Ring", &root);
    // The rect gets no placement here; the navigation component holds it through its ring field.
    auto& rect = ring.AddComponent<engine::RectTransform>();
    // White, not the accent: the editor marks its chosen piece side with an
    // accent frame, and the board's cursor is the accent's too.
    AddImage(ring, Art::SpriteNames::FocusOutline, Palette::TextPrimary, false);
    // Hidden at first, since nothing has the focus while the scene is being built.
    ring.SetActive(false);
    navigation.ring = &rect;
}

} // namespace

void BuildStartScene(const char* sceneName) {
    auto& camera = SceneObject::Create("Main Camera");
    camera.transform().SetLocalPosition({0.f, 0.f, -10.f});
    camera.AddComponent<engine::Camera>().SetBackgroundColor(Palette::BackgroundMiddle);

    SceneObject::Create("GameManager").AddComponent<MyGame::GameManager>();
    SceneObject::Create("ResourceManager").AddComponent<ResourceManager>();

    // The shared panels hang under the manager's own root, so they survive
    // every scene load with it; the loading cover is last, on top.
    auto& shared = CanvasRoot("SharedUIManager", kSharedCanvasOrder);
    auto& manager = shared.AddComponent<SharedUIManager>();
    RatingPopUp& rating = BuildRatingPopUp(shared);
    PopUpPanel& popUp = BuildPopUp(shared);
    LoadingPanel& loading = BuildLoadingCover(shared);
    // The argument order here differs from the build order above; only the build order decides
    // what draws on top.
    engine::SceneFields<SharedUIManager>::Wire(manager, &loading, &rating, &popUp);

    BuildFocusRing();
    SceneObject::Create("AudioManager").AddComponent<AudioManager>();
    SceneObject::Create("ScreenShotManager").AddComponent<ScreenShotManager>();

    auto& loader = SceneObject::Create("SceneLoader").AddComponent<MyGame::SceneLoader>();
    // The name is set after the component is created, which works because the loader opens its
    // scene on its first frame and not at creation.
    engine::SceneFields<MyGame::SceneLoader>::SetSceneName(loader, sceneName);
}

} // namespace scenes
