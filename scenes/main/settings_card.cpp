// scenes/main/settings_card.cpp: the settings card, opened by the cog in the
// play screen's header (built here with the card): a row each for sound, music, vibration and
// reduced motion, every row a label and its on/off switch.
#include "engine/text/catalogue.h"
#include "scenes/main/screens.h"

#include "engine/core/scene_object.h"
#include "engine/ui/key_shortcut.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/game_play_panel.h"
#include "screens/language_panel.h"
#include "screens/scene_fields.h"
#include "screens/setting_switch.h"
#include "screens/settings_panel.h"

namespace scenes::main_scene {

using engine::SceneObject;
using namespace kit;
namespace N = Art::SpriteNames;

namespace {

// The card of the ten languages, two columns, each in its own words.
Game::LanguagePanel& BuildLanguages(SceneObject& ui) {
    // HiddenPanel switches the object off before it adds the panel component, so everything below
    // is built under an inactive object.
    auto& panel = HiddenPanel<Game::LanguagePanel>("LanguagePanel", ui);
    // Five rows of two fit this height: the last row starts 230 + 4 * 160 = 870 units below the
    // top edge and ends at 1006 of 1060.
    auto& card = DimmedCard(panel.sceneObject(), {880.f, 1060.f}, 60.f);
    Label("Title", card, {kTop, {0.f, -70.f}, {560.f, 120.f}},
          engine::Tr("settings.language_title"), 84.f, Palette::TextPrimary, true);
    auto& close = IconButton("Close", card, {kTopRight, {-30.f, -30.f}, {140.f, 140.f}},
                             N::IconClose, Palette::ButtonQuiet, Palette::Icon);
    close.onClick.Subscribe(&panel, &Game::LanguagePanel::OnClickClose);
    engine::KeyShortcut::Add(close.sceneObject(), {{engine::Key::Escape}});
    // Counts the buttons placed, not the languages listed, so an unavailable language leaves no
    // hole in the grid.
    int i = 0;
    for (std::string_view language : engine::Catalogue::Languages()) {
        if (!engine::Catalogue::Available(language)) continue;
        // Even counts go left and odd ones right, and i / 2 drops the remainder so that a pair
        // shares a row. The fourth button, i = 3, lands at x = 195 and y = -230 - 160 = -390. At
        // 370 wide, the two columns keep 20 units between them.
        const float x = i % 2 == 0 ? -195.f : 195.f;
        const float y = -230.f - static_cast<float>(i / 2) * 160.f;
        // The object's name is the language code without its hyphens: a code like "pt-BR" would
        // give "ptBR".
        std::string name(language);
        std::erase(name, '-');
        // Decided once, while the card is built; nothing in this function recolours the buttons
        // afterwards.
        const bool current = language == engine::Catalogue::Language();
        // TextIn looks the caption up in the button's own language, where Tr would give each
        // button the same text.
        auto& button = CaptionButton(name.c_str(), card, {kTop, {x, y}, {370.f, 136.f}},
                                     engine::Catalogue::TextIn(language, "language.name"), 44.f,
                                     current ? Palette::ButtonAccent : Palette::ButtonQuiet,
                                     current ? Palette::TextOnAccent : Palette::TextPrimary);
        // Capturing by value copies the view, not its characters, so the text behind Languages()
        // has to outlive the button.
        button.onClick.Subscribe([language] { Game::LanguagePanel::Choose(language); });
        ++i;
    }
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

} // namespace

// Builds the card with its switches, then the language card, and last adds the cog to the header
// of `play`, which must therefore be built first. If that header is not found, HeaderIconButton
// returns null and the card is still returned, but with no button here to open it.
Game::SettingsPanel& BuildSettings(SceneObject& ui, Game::GamePlayPanel& play) {
    auto& panel = HiddenPanel<Game::SettingsPanel>("SettingsPanel", ui);
    auto& card =
        DimmedCard(panel.sceneObject(), {880.f, 1080.f}, 60.f, engine::Vector2{880.f, 1000.f});
    Label("Title", card, {kTop, {0.f, -70.f}, {600.f, 120.f}}, engine::Tr("settings.title"), 84.f,
          Palette::TextPrimary, true);
    auto& close = IconButton("Close", card, {kTopRight, {-30.f, -30.f}, {140.f, 140.f}},
                             N::IconClose, Palette::ButtonQuiet, Palette::Icon);
    close.onClick.Subscribe(&panel, &Game::SettingsPanel::OnClickClose);
    engine::KeyShortcut::Add(close.sceneObject(), {{engine::Key::Escape}});

    using Setting = SettingSwitch::Setting;
    // The order here is the order on the card. A further entry needs no other code for its row and
    // moves the language row down by 140, but the card's height is fixed above and does not
    // follow.
    const struct Row {
        Setting setting;
        const char* label;
    } rows[] = {{Setting::Sound, "settings.sound"},
                {Setting::Music, "settings.music"},
                {Setting::Vibration, "settings.vibration"},
                {Setting::ReducedMotion, "settings.reduced_motion"},
                {Setting::LargeText, "settings.large_text"}};
    // Shared by the rows below. The colours are matched to Look's members by position, so their
    // order must follow its declaration.
    const engine::SceneFields<SettingSwitch>::Look look{
        Palette::ButtonAccent, Palette::ButtonQuiet, Palette::TextOnAccent, Palette::TextPrimary};
    float y = -196.f;
    for (const Row& row : rows) {
        const std::string name(SettingSwitch::Name(row.setting));
        auto& line = Node(name.c_str(), card, {kTop, {0.f, y}, {760.f, 134.f}});
        Label("Label", line, {kLeft, {0.f, 0.f}, {470.f, 120.f}}, engine::Tr(row.label), 52.f,
              Palette::TextPrimary, false, engine::TextAnchor::MiddleLeft);
        // The caption and colours are starting values, the same for each row whatever its setting;
        // Wire below gives the switch the image, the caption and the look to work with.
        auto& button = CaptionButton("Switch", line, {kRight, {0.f, 0.f}, {250.f, 134.f}},
                                     engine::Tr("settings.on"), 52.f, Palette::ButtonQuiet,
                                     Palette::TextPrimary);
        auto& toggle = button.sceneObject().AddComponent<SettingSwitch>();
        // Relies on CaptionButton making its text the first child; another child put before it
        // would be searched for the text instead.
        engine::Text* caption = button.sceneObject().child(0).GetComponent<engine::Text>();
        engine::SceneFields<SettingSwitch>::Wire(toggle, row.setting, button.image(), caption,
                                                 look);
        // Rows are 134 high, so this step leaves 6 units between them. After five rows y has gone
        // from -196 to -896, where the language row goes.
        y -= 140.f;
    }
    // The language, named in its own words; a press opens the card of all ten.
    auto& line = Node("Language", card, {kTop, {0.f, y}, {760.f, 134.f}});
    Label("Label", line, {kLeft, {0.f, 0.f}, {400.f, 134.f}}, engine::Tr("settings.language"), 52.f,
          Palette::TextPrimary, false, engine::TextAnchor::MiddleLeft);
    auto& choose = CaptionButton("Choose", line, {kRight, {0.f, 0.f}, {340.f, 134.f}},
                                 engine::Tr("language.name"), 44.f, Palette::ButtonQuiet,
                                 Palette::TextPrimary);
    // Built after the settings card, so it lies over it.
    Game::LanguagePanel& languages = BuildLanguages(ui);
    // Only the language panel is told of the press; the settings card is not closed here.
    choose.onClick.Subscribe(&languages, &Game::LanguagePanel::OnClickOpen);
    AddPanelAnimator(panel, Motion::Pop, &card);

    // The way in: a cog in the header, left of the "?" beside "more".
    if (engine::Button* open = HeaderIconButton(play, "Settings", N::IconSettings, 352.f))
        open->onClick.Subscribe(&panel, &Game::SettingsPanel::OnClickOpen);
    return panel;
}

} // namespace scenes::main_scene
