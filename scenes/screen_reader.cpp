#include "scenes/screen_reader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "board/board_tile.h"
#include "board/game_board.h"
#include "board/input_manager.h"
#include "board/keyboard_cursor.h"
#include "board/piece.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "levels/level_manager.h"
#include "scenes/game_commands.h"
#include "scenes/spoken_words.h"
#include "screens/game_play_panel.h"
#include "screens/level_tile_ui.h"
#include "screens/show_hidable.h"

namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vector2;

// Where an item stands, from the top left of the screen, for the reading order.
struct Placed {
    SpokenItem item;
    float top = 0.f;
    float left = 0.f;
};

Vector2 Centre(const Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

SpokenBox Box(float left, float top, float width, float height) {
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
            static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

Placed At(SpokenItem item, const Rect& screenRect) {
    // screenRect counts y up from the bottom.
    const float top = static_cast<float>(engine::Screen::height()) -
                      std::max(screenRect.y, screenRect.y + screenRect.height);
    const float left = std::min(screenRect.x, screenRect.x + screenRect.width);
    item.box = Box(left, top, std::fabs(screenRect.width), std::fabs(screenRect.height));
    return {std::move(item), top, left};
}

// The open panel an object stands in, or null for the screen under them all.
const ShowHidable* PanelOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* panel = o->GetComponent<ShowHidable>()) return panel;
    return nullptr;
}

bool Legible(const engine::Text& text) {
    if (text.text().empty() || !text.isActiveAndEnabled() || !(text.EffectiveColor().a > 0.f))
        return false;
    const Vector2 scale = engine::UiScale(text.sceneObject());
    return scale.x != 0.f && scale.y != 0.f;
}

bool OnScreen(const Rect& r) {
    const Vector2 c = Centre(r);
    return c.x >= 0.f && c.y >= 0.f && c.x <= static_cast<float>(engine::Screen::width()) &&
           c.y <= static_cast<float>(engine::Screen::height());
}

// The texts that say what a control does: its own (not those of a control
// inside it), else the caption the screen sets beside it ("UndoCaption").
std::vector<const engine::Text*> CaptionsOf(SceneObject& control) {
    std::vector<const engine::Text*> own;
    for (engine::Text* text : control.GetComponentsInChildren<engine::Text>()) {
        if (!Legible(*text)) continue;
        bool nested = false;
        for (SceneObject* o = &text->sceneObject(); o && o != &control; o = o->parent())
            if (o->GetComponent<engine::Button>()) nested = true;
        if (!nested) own.push_back(text);
    }
    if (!control.parent()) return own;
    const auto beside = [&](const std::string& name) -> const engine::Text* {
        SceneObject* object = control.parent()->Find(name);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text && Legible(*text) ? text : nullptr;
    };
    // A switch of a row says what it switches: the row's label, then its state.
    if (const engine::Text* label = beside("Label"); label && !own.empty())
        own.insert(own.begin(), label);
    if (const engine::Text* caption = beside(control.name() + "Caption"); caption && own.empty())
        own.push_back(caption);
    return own;
}

std::string NameOf(SceneObject& control, std::set<const engine::Text*>& naming) {
    const std::vector<const engine::Text*> captions = CaptionsOf(control);
    naming.insert(captions.begin(), captions.end());
    std::string name;
    if (captions.size() == 2 && captions.front()->sceneObject().name() == "Label")
        name = spoken::Switch(captions[0]->text(), captions[1]->text());
    else
        for (const engine::Text* text : captions) {
            if (!name.empty()) name += ' ';
            name += text->text();
        }
    // A level of the level select shows its stars and lock as pictures.
    if (const auto* tile = control.GetComponent<LevelTileUI>(); tile && tile->Level()) {
        const ILevel& level = *tile->Level();
        return spoken::LevelTile(level.LevelNo(), level.Star(), level.Locked());
    }
    if (name.empty()) name = spoken::ControlName(control.name());
    if (name.empty()) name = control.name();
    return name;
}

// A button shown but off for now (Undo with nothing to undo, a locked
// level): a reader finds it, and hears that it is off.
bool ShownButOff(const engine::Button& button, const Rect& rect) {
    if (!button.isActiveAndEnabled() || button.interactable()) return false;
    const engine::Image* face = button.image();
    const Vector2 scale = engine::UiScale(button.sceneObject());
    if (!face || !(face->EffectiveColor().a > 0.f) || scale.x == 0.f || scale.y == 0.f ||
        !OnScreen(rect))
        return false;
    const std::vector<engine::Graphic*> over = engine::EventSystem::RaycastAll(Centre(rect));
    return over.empty() || over.front()->sceneObject().IsWithin(button.sceneObject());
}

GameBoard* PlayBoard(engine::Runtime& runtime) {
    for (GameBoard* board : runtime.FindObjectsOfType<GameBoard>())
        if (board->isActiveAndEnabled()) return board;
    return nullptr;
}

std::optional<Vector2> TileOnScreen(const Board& board, engine::Vector2Int at) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !board.HasTile(at)) return std::nullopt;
    const engine::Vector3 p = camera->WorldToScreenPoint(board[at].transform().position());
    return Vector2{p.x, p.y};
}

// The board's pieces, when no control or panel lies over its middle.
std::optional<Placed> BoardItem(GameBoard& board) {
    if (board.BoardTiles().empty()) return std::nullopt;
    const std::optional<Vector2> middle = TileOnScreen(board, {0, 0});
    if (!middle || !engine::EventSystem::RaycastAll(*middle).empty()) return std::nullopt;
    const KeyboardCursor* cursor = KeyboardCursor::Current();
    SpokenItem item;
    item.kind = SpokenKind::Board;
    item.id = "board";
    item.name = spoken::Board();
    const float height = static_cast<float>(engine::Screen::height());
    float top = height, left = static_cast<float>(engine::Screen::width());
    float bottom = 0.f, right = 0.f;
    // A piece's box: the step from one tile's centre to the next.
    const std::optional<Vector2> next = TileOnScreen(board, {1, 0});
    const float pitch = next ? std::hypot(next->x - middle->x, next->y - middle->y) : 0.f;
    for (const BoardTile* tile : board.BoardTiles()) {
        const Piece* piece = tile->Piece();
        if (!piece) continue;
        const engine::Vector2Int at = tile->Coordinate();
        const bool sun = !piece->Flip();
        const bool hint = piece == board.HintingPiece();
        const Vector2 p = TileOnScreen(board, at).value_or(*middle);
        item.tiles.push_back({at, Box(p.x - pitch / 2.f, height - p.y - pitch / 2.f, pitch, pitch),
                              spoken::TileName(at, sun, hint), sun, hint,
                              cursor && cursor->Shown() && cursor->At() == at});
        top = std::min(top, height - p.y - pitch / 2.f);
        left = std::min(left, p.x - pitch / 2.f);
        bottom = std::max(bottom, height - p.y + pitch / 2.f);
        right = std::max(right, p.x + pitch / 2.f);
    }
    if (item.tiles.empty()) return std::nullopt;
    item.box = Box(left, top, right - left, bottom - top);
    return Placed{std::move(item), top, left};
}

} // namespace

const SpokenItem* SpokenScreen::Board() const {
    for (const SpokenItem& item : items)
        if (item.kind == SpokenKind::Board) return &item;
    return nullptr;
}

const SpokenItem* SpokenScreen::Control(const std::string& id) const {
    for (const SpokenItem& item : items)
        if (item.kind == SpokenKind::Control && item.id == id) return &item;
    return nullptr;
}

SpokenScreen DescribeScreen(engine::Runtime& runtime) {
    SpokenScreen screen;
    std::vector<Placed> placed;
    std::set<const engine::Text*> naming;
    const float screenArea =
        static_cast<float>(engine::Screen::width()) * static_cast<float>(engine::Screen::height());

    // ReachableControls arranges the layouts first.
    const engine::FocusNavigation* navigation = engine::FocusNavigation::Current();
    for (SceneObject* control : engine::FocusNavigation::ReachableControls()) {
        const Rect rect = control->GetComponent<engine::RectTransform>()->screenRect();
        // A card that a tap anywhere on it answers is the panel's ground, not
        // a control of its own: its texts are read as texts.
        if (std::fabs(rect.width * rect.height) >= screenArea / 4.f) continue;
        SpokenItem item;
        item.kind = SpokenKind::Control;
        item.id = control->Path();
        item.name = NameOf(*control, naming);
        item.focused = navigation && navigation->Focused() == control;
        placed.push_back(At(std::move(item), rect));
    }
    for (engine::Button* button : runtime.FindObjectsOfType<engine::Button>()) {
        auto* rt = button->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        const Rect rect = rt->screenRect();
        if (std::fabs(rect.width * rect.height) >= screenArea / 4.f || !ShownButOff(*button, rect))
            continue;
        SpokenItem item;
        item.kind = SpokenKind::Control;
        item.id = button->sceneObject().Path();
        item.name = NameOf(button->sceneObject(), naming);
        item.enabled = false;
        placed.push_back(At(std::move(item), rect));
    }

    std::map<const ShowHidable*, std::string> titles;
    for (engine::Graphic* graphic : engine::EventSystem::GraphicsInDrawOrder()) {
        auto* text = dynamic_cast<engine::Text*>(graphic);
        if (!text || naming.contains(text) || !Legible(*text)) continue;
        auto* rt = text->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        const Rect rect = rt->screenRect();
        if (!OnScreen(rect)) continue;
        // A panel is named by its first text, even while another lies over it.
        const ShowHidable* panel = PanelOf(text->sceneObject());
        if (panel && !titles.contains(panel)) titles[panel] = text->text();
        // Under another panel's card or dim: not on show to a finger either.
        const std::vector<engine::Graphic*> over = engine::EventSystem::RaycastAll(Centre(rect));
        if (!over.empty() && PanelOf(over.front()->sceneObject()) != panel) continue;
        SpokenItem item;
        item.id = text->sceneObject().Path();
        item.name = text->text();
        // The star total is a number beside a star drawn in the art.
        if (const SceneObject* parent = text->sceneObject().parent();
            parent && parent->name() == "StarTotal")
            item.name = spoken::StarTotal(item.name);
        placed.push_back(At(std::move(item), rect));
    }

    GameBoard* board = PlayBoard(runtime);
    if (board) {
        if (std::optional<Placed> item = BoardItem(*board)) placed.push_back(std::move(*item));
        screen.result = board->Result();
        screen.touches = board->TouchCount;
    }

    // Rows within half a line of each other read left to right.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (std::fabs(a.top - b.top) > 12.f) return a.top < b.top;
        return a.left < b.left;
    });
    for (Placed& p : placed)
        screen.items.push_back(std::move(p.item));

    // Panels over the play screen, each named by its first text.
    for (ShowHidable* panel : runtime.FindObjectsOfType<ShowHidable>()) {
        if (!panel->isActiveAndEnabled() || dynamic_cast<Game::GamePlayPanel*>(panel)) continue;
        if (auto title = titles.find(panel); title != titles.end())
            screen.panels.push_back({panel->sceneObject().Path(), title->second});
    }

    if (Game::LevelManager* manager = Game::LevelManager::Instance()) {
        if (manager->Level()) screen.level = manager->LevelTitle();
        screen.stars = manager->RewardedStar();
    }
    return screen;
}

std::string ScreenNews(const SpokenScreen& before, const SpokenScreen& after) {
    // The first look has no news: the page reads itself.
    if (before.items.empty()) return {};
    std::vector<std::string> parts;
    const SpokenItem* was = before.Board();
    const SpokenItem* now = after.Board();
    if (after.level != before.level && !after.level.empty()) {
        parts.push_back(after.level);
    } else if (was && now) {
        int turned = 0, suns = 0;
        for (const SpokenTile& tile : now->tiles) {
            suns += tile.sun ? 1 : 0;
            for (const SpokenTile& old : was->tiles)
                if (old.coordinate == tile.coordinate && old.sun != tile.sun) ++turned;
        }
        if (turned > 0)
            parts.push_back(
                spoken::Turned(turned, suns, static_cast<int>(now->tiles.size()) - suns));
        // A hint newly marked: where to touch.
        for (const SpokenTile& tile : now->tiles) {
            if (!tile.hint) continue;
            const bool marked =
                std::any_of(was->tiles.begin(), was->tiles.end(), [&](const SpokenTile& old) {
                    return old.hint && old.coordinate == tile.coordinate;
                });
            if (!marked) parts.push_back(tile.name);
        }
    }
    if (after.result == true && before.result != true)
        parts.push_back(spoken::Solved(after.touches, after.stars.value_or(0)));
    const auto has = [](const std::vector<SpokenPanel>& panels, const std::string& path) {
        return std::any_of(panels.begin(), panels.end(),
                           [&](const SpokenPanel& p) { return p.path == path; });
    };
    for (const SpokenPanel& panel : before.panels)
        if (!has(after.panels, panel.path)) parts.push_back(spoken::Closed(panel.title));
    for (const SpokenPanel& panel : after.panels)
        if (!has(before.panels, panel.path)) parts.push_back(panel.title);

    std::string news;
    for (const std::string& part : parts) {
        if (!news.empty()) news += ". ";
        news += part;
    }
    return news;
}

void FocusSpokenTile(engine::Vector2Int at) {
    if (KeyboardCursor* cursor = KeyboardCursor::Current()) cursor->Place(at);
}

bool PressSpokenTile(engine::Runtime& runtime, engine::Vector2Int at) {
    GameBoard* board = PlayBoard(runtime);
    if (!board) return false;
    const std::optional<Vector2> point = TileOnScreen(*board, at);
    if (!point) return false;
    FocusSpokenTile(at);
    return InputManager::TouchAtScreenPoint(*point);
}

bool PressSpokenControl(engine::Runtime& runtime, const std::string& path) {
    SceneObject* control = scenes::FindByPath(runtime, path);
    if (!control) return false;
    const std::vector<SceneObject*> reachable = engine::FocusNavigation::ReachableControls();
    if (std::find(reachable.begin(), reachable.end(), control) == reachable.end()) return false;
    engine::EventSystem::Click(*control);
    return true;
}
