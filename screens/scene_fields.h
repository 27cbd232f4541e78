// screens/scene_fields.h: the one way scenes, templates and tests set the
// scene fields of the screens and the shared panels, which stay private to
// everyone else. Every builder uses these specialisations; a second
// specialisation of the same class elsewhere would clash. (The panel base and the pop-up are
// spelled exactly as their own tests spell them, so the two agree.)
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/template.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "screens/game_over_panel.h"
#include "screens/game_play_panel.h"
#include "screens/hint_text.h"
#include "screens/level_complete_panel.h"
#include "screens/level_tile_ui.h"
#include "screens/levels_panel.h"
#include "screens/opening_guide.h"
#include "screens/panels.h"
#include "screens/pop_up_panel.h"
#include "screens/rating_popup.h"
#include "screens/setting_switch.h"
#include "screens/shared_ui_manager.h"
#include "screens/show_hidable.h"
#include "screens/sideways_column.h"
#include "screens/start_problem_notice.h"
#include "screens/storage_notice.h"
#include "screens/time_out_progress_bar.h"
#include "screens/ui_manager.h"

// The animator and the depend objects belong to the panel base, and both setters take a base
// reference, so a panel of any derived class can be passed. A class such as PopUpPanel is
// therefore filled in two steps: here for what the base holds, and through its own specialisation
// for the rest.
template <>
struct engine::SceneFields<ShowHidable> {
    // The loading cover can do without an animator: LoadingPanel then answers a speed of 1 and
    // ignores SetSpeed.
    static void SetAnimator(ShowHidable& p, engine::Animator* a) { p.anim = a; }
    // Each call adds an entry and drops none, so passing the same object twice lists it twice.
    static void AddDepend(ShowHidable& p, engine::SceneObject& o) {
        p.dependObjects.emplace_back(&o);
    }
};

template <>
struct engine::SceneFields<PopUpPanel> {
    // The order of `buttons` matters: a button's position is the slot index that SetMViewModel
    // pairs with the model's button of the same index. A null entry still takes up its index, and
    // the model button that falls on it is not shown.
    static void Wire(PopUpPanel& p, engine::Text* title, engine::Text* message,
                     std::vector<engine::Button*> buttons) {
        p._titleTxt = title;
        p._messageTxt = message;
        // Slots are appended while the two texts are replaced: wiring a pop-up twice with 2
        // buttons each time leaves 4 slots, the first pair in front.
        for (auto* b : buttons)
            p._buttons.emplace_back(b);
    }
};

template <>
struct engine::SceneFields<SharedUIManager> {
    // Replaces all three references, so a caller that wants to change one must pass the other two
    // again; null would clear them.
    static void Wire(SharedUIManager& m, LoadingPanel* loading, RatingPopUp* rating,
                     PopUpPanel* popUp) {
        m._loadingPanel = loading;
        m._ratingPopUp = rating;
        m._popUpPanel = popUp;
    }
};

template <>
struct engine::SceneFields<Game::UIManager> {
    // The four panels have four different types, so swapped arguments do not compile. The
    // specialisations below that take several texts or buttons have no such guard.
    static void Wire(Game::UIManager& ui, Game::LevelCompletePanel* levelComplete,
                     Game::GamePlayPanel* gamePlay, LevelsPanel* levels, TutorialPanel* tutorial) {
        ui._levelCompletePanel = levelComplete;
        ui._gamePlayPanel = gamePlay;
        ui._levelsPanel = levels;
        ui._tutorialPanel = tutorial;
    }
};

template <>
struct engine::SceneFields<Game::OpeningGuide> {
    // The strip is handed in because the guide sits on another object, one that stays active while
    // the strip comes and goes.
    static void Wire(Game::OpeningGuide& g, TutorialPanel* panel, engine::Text* caption) {
        g._panel = panel;
        g._caption = caption;
    }
};

template <>
struct engine::SceneFields<Game::GamePlayPanel> {
    // Named members instead of a long argument list, since three buttons and two rect transforms
    // could be swapped without a compile error. Whatever a builder leaves out stays null, or 0 for
    // the height.
    struct Fields {
        engine::Button* previous = nullptr;
        engine::Button* next = nullptr;
        engine::Text* title = nullptr;
        engine::RectTransform* levelPanel = nullptr;
        engine::SceneObject* levelPanelBottomTarget = nullptr;
        engine::RectTransform* moreContent = nullptr;
        float moreContentExpandHeight = 0.f;
        engine::Button* more = nullptr;
    };
    // Copies all eight members, unset ones included: a second call that fills in just `more` would
    // clear the other seven.
    static void Wire(Game::GamePlayPanel& p, const Fields& f) {
        p._previousBtn = f.previous;
        p._nxtBtn = f.next;
        p._lvlTxt = f.title;
        p._levelPanel = f.levelPanel;
        p._levelPanelBottomTarget = f.levelPanelBottomTarget;
        p._moreContent = f.moreContent;
        p._moreContentExpandHeight = f.moreContentExpandHeight;
        p._moreBtn = f.more;
    }
};

template <>
struct engine::SceneFields<HintText> {
    static void Wire(HintText& h, engine::Text* text) { h._text = text; }
    // Sets both ends together; to change one, pass the other again. The text and the mark keep
    // their values.
    static void SetAffixes(HintText& h, std::string prefix, std::string postfix) {
        h._prefix = std::move(prefix);
        h._postfix = std::move(postfix);
    }
    static void SetMark(HintText& h, std::string mark) { h._mark = std::move(mark); }
};

template <>
struct engine::SceneFields<Game::LevelCompletePanel> {
    // `title` and `moves` share a type, so their order is the caller's to get right. The star
    // objects keep their array positions, and a null entry clears the star at its index.
    static void Wire(Game::LevelCompletePanel& p, engine::Text* title, engine::Text* moves,
                     std::array<engine::SceneObject*, 3> stars, engine::Button* next) {
        p._lvlTxt = title;
        p._movesTxt = moves;
        for (std::size_t i = 0; i < stars.size(); ++i)
            p._stars[i] = stars[i];
        p._nxtBtn = next;
    }
    // Kept apart from Wire, so a panel built without the result lines can skip this call and leave
    // these three references as they were.
    static void WireResult(Game::LevelCompletePanel& p, engine::Text* heading,
                           engine::Text* hintNote, engine::Text* nextStar) {
        p._headingTxt = heading;
        p._hintTxt = hintNote;
        p._nextStarTxt = nextStar;
    }
};

template <>
struct engine::SceneFields<Game::GameOverPanel> {
    // `score` and `best` are both texts, and the compiler will not notice if they trade places.
    static void Wire(Game::GameOverPanel& p, TimeOutProgressBar* bar, engine::Button* restart,
                     engine::Text* score, engine::Text* best) {
        p._continueProgressBar = bar;
        p._restartBtn = restart;
        p._scoreTxt = score;
        p._bestTxt = best;
    }
};

template <>
struct engine::SceneFields<TimeOutProgressBar> {
    static void Wire(TimeOutProgressBar& b, engine::Image* progress, float maxTimeOut) {
        b._progressImage = progress;
        b._maxTimeOut = maxTimeOut;
    }
};

template <>
struct engine::SceneFields<LevelsPanel> {
    // The template is taken by value and moved in, so a caller that still needs its own passes a
    // copy.
    static void Wire(LevelsPanel& p, engine::LayoutGroup* content,
                     engine::Template<LevelTileUI> tileTemplate) {
        p._content = content;
        p._levelTileUITemplate = std::move(tileTemplate);
    }
    // Sets the paging fields alone and leaves the content and the tile template from Wire
    // untouched, so the two calls can come in either order.
    static void SetPaging(LevelsPanel& p, int pageSize, engine::SceneObject* bar,
                          engine::Button* previous, engine::Button* next, engine::Text* text) {
        p._pageSize = pageSize;
        p._pageBar = bar;
        p._previousPageBtn = previous;
        p._nextPageBtn = next;
        p._pageTxt = text;
    }
    static void SetLockedClip(LevelsPanel& p, std::shared_ptr<engine::AudioClip> clip) {
        p._lockedClip = std::move(clip);
    }
};

template <>
struct engine::SceneFields<LevelTileUI> {
    // The sprite pair is stored in the order given. The pointers are shared, so many tiles can
    // hold the same two sprites, which live until the last holder lets go.
    static void Wire(LevelTileUI& t, engine::Text* number, engine::SceneObject* lockEffect,
                     std::array<engine::Image*, 3> stars,
                     std::array<std::shared_ptr<engine::Sprite>, 2> fillAndUnFill) {
        t._lvlTxt = number;
        t._lockEffect = lockEffect;
        for (std::size_t i = 0; i < stars.size(); ++i)
            t._stars[i] = stars[i];
        t._fillAndUnFillSprites = std::move(fillAndUnFill);
    }
    struct Look {
        engine::RectTransform* face = nullptr;
        engine::Image* card = nullptr;
        std::array<engine::Color, 2> cardColors{};   // open, locked
        std::array<engine::Color, 2> numberColors{}; // open, locked
        engine::SceneObject* starsRow = nullptr;
        engine::SceneObject* currentMark = nullptr;
        engine::SceneObject* hintMark = nullptr;
    };
    // Writes the whole look, so a member left at its default replaces what the tile held: a Look
    // without `hintMark` clears that mark.
    static void SetLook(LevelTileUI& t, const Look& look) {
        t._face = look.face;
        t._card = look.card;
        t._cardColors = look.cardColors;
        t._numberColors = look.numberColors;
        t._starsRow = look.starsRow;
        t._currentMark = look.currentMark;
        t._hintMark = look.hintMark;
    }
};

template <>
struct engine::SceneFields<StartProblemNotice> {
    static void Wire(StartProblemNotice& n, engine::SceneObject* notice, engine::Text* message,
                     std::vector<engine::SceneObject*> ledTo) {
        n._notice = notice;
        n._message = message;
        // Added to the list one by one: a second Wire keeps the earlier panels, although it
        // replaces the notice and the message.
        for (engine::SceneObject* panel : ledTo)
            n._ledTo.emplace_back(panel);
    }
};

template <>
struct engine::SceneFields<StorageNotice> {
    static void Wire(StorageNotice& n, engine::SceneObject* line, engine::Text* text) {
        n._line = line;
        n._text = text;
    }
};

// Rows are kept from top to bottom, and the index in AddToRow and InsertRow is a position in that
// list at the time of the call. Inserting at 1 moves the old row 1 to 2, so an index worked out
// earlier must be counted again afterwards.
template <>
struct engine::SceneFields<SidewaysColumn> {
    static void SetFrame(SidewaysColumn& column, engine::RectTransform* frame) {
        column._frame = frame;
    }
    // The next row down, `height` units tall; counted only while `shownWith`
    // is active, when given.
    static void AddRow(SidewaysColumn& column, std::vector<SidewaysColumn::Member> members,
                       float height, engine::SceneObject* shownWith = nullptr) {
        column._rows.push_back({std::move(members), height, shownWith});
    }
    // One more member of the row at `index` from the top (a control added
    // to the row by another screen's builder).
    static void AddToRow(SidewaysColumn& column, std::size_t index, SidewaysColumn::Member member) {
        // With 3 rows the valid indexes are 0 to 2; for 3 or more the member is dropped without a
        // word.
        if (index < column._rows.size()) column._rows[index].members.push_back(member);
    }
    // The same, as the row at `index` from the top.
    static void InsertRow(SidewaysColumn& column, std::size_t index,
                          std::vector<SidewaysColumn::Member> members, float height,
                          engine::SceneObject* shownWith = nullptr) {
        // An iterator beyond the end would be undefined behaviour, so a large index is brought
        // down to the row count: with 3 rows, 9 becomes 3 and the row goes last, as with AddRow.
        index = std::min(index, column._rows.size());
        column._rows.insert(column._rows.begin() + static_cast<std::ptrdiff_t>(index),
                            {std::move(members), height, shownWith});
    }
};

template <>
struct engine::SceneFields<SettingSwitch> {
    struct Look {
        engine::Color onFace, offFace, onText, offText;
    };
    // Sets the fields without redrawing, so it belongs before the switch's Awake, whose Refresh
    // reads them; wired later, the switch keeps its old look until the next Refresh. The face and
    // the caption are held as plain pointers and must live as long as the switch uses them.
    static void Wire(SettingSwitch& s, SettingSwitch::Setting setting, engine::Image* face,
                     engine::Text* caption, const Look& look) {
        s._setting = setting;
        s._face = face;
        s._caption = caption;
        s._onFace = look.onFace;
        s._offFace = look.offFace;
        s._onText = look.onText;
        s._offText = look.offText;
    }
};
