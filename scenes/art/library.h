// scenes/art/library.h: every sprite of the game's look, handed out by name;
// each texture is painted ahead on worker threads, or when it is first drawn
// or read if that comes first.
//
// Board sprites ("hex_tile", "hex_glow", "piece_front", "piece_back",
// "piece_shadow") are drawn at 128 texels per world unit, so at scale 1 a
// tile is one cell of a board with a centre height of 1 (see board_art.h);
// every other sprite uses 100. Sliced sprites carry their nine-slice border.
#pragma once

#include "engine/render/sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Art {

class PaintingAhead;

namespace SpriteNames {
inline constexpr std::string_view HexTile = "hex_tile";
inline constexpr std::string_view HexGlow = "hex_glow";
inline constexpr std::string_view PieceFront = "piece_front"; // the unflipped side
inline constexpr std::string_view PieceBack = "piece_back";   // the flipped side
inline constexpr std::string_view PieceShadow = "piece_shadow";
inline constexpr std::string_view Panel = "panel";
inline constexpr std::string_view Card = "card";
inline constexpr std::string_view Button = "button";
inline constexpr std::string_view Pill = "pill";
inline constexpr std::string_view FocusOutline = "focus_outline";
inline constexpr std::string_view RoundButton = "button_round";
inline constexpr std::string_view StarFilled = "star_filled";
inline constexpr std::string_view StarEmpty = "star_empty";
inline constexpr std::string_view SoftCircle = "soft_circle";
inline constexpr std::string_view Circle = "circle";
inline constexpr std::string_view Ring = "ring";
inline constexpr std::string_view White = "white";
inline constexpr std::string_view IconUndo = "icon_undo";
inline constexpr std::string_view IconRedo = "icon_redo";
inline constexpr std::string_view IconRestart = "icon_restart";
inline constexpr std::string_view IconHint = "icon_hint";
inline constexpr std::string_view IconLevels = "icon_levels";
inline constexpr std::string_view IconSoundOn = "icon_sound_on";
inline constexpr std::string_view IconSoundOff = "icon_sound_off";
inline constexpr std::string_view IconNext = "icon_next";
inline constexpr std::string_view IconPrevious = "icon_previous";
inline constexpr std::string_view IconLock = "icon_lock";
inline constexpr std::string_view IconBack = "icon_back";
inline constexpr std::string_view IconClose = "icon_close";
inline constexpr std::string_view IconMore = "icon_more";
inline constexpr std::string_view IconPlay = "icon_play";
inline constexpr std::string_view IconCheck = "icon_check";
inline constexpr std::string_view IconHelp = "icon_help";
inline constexpr std::string_view IconSettings = "icon_settings";
} // namespace SpriteNames

class Library {
public:
    // Makes every sprite and starts painting them ahead.
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The library of the run, made on first use; ResetShared forgets it.
    static const Library& Shared();
    static void ResetShared();

    // The sprite of that name; InvalidArgumentError for a name it does not hold.
    std::shared_ptr<engine::Sprite> Sprite(std::string_view name) const;
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const; // sorted

private:
    void Add(std::string_view name, std::shared_ptr<engine::Sprite> sprite);
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> _sprites;
    std::unique_ptr<PaintingAhead> _ahead;
};

} // namespace Art
