// scenes/palette.h: the one palette of the game. Every colour the scenes and
// the procedural art use comes from here, so restyling the game is an edit
// of this file.
//
// The look: a calm indigo night, slate tiles raised off it, and two piece
// faces that differ in three ways at once: hue (warm gold against ocean
// blue, a pair that stays apart for red-green colour blindness), lightness
// (a light face against a dark one, so they differ even in greyscale) and
// glyph (a dark sun engraved in the gold, a light ring on the blue).
#pragma once

#include "engine/core/math.h"
#include "engine/render/gradient.h"

namespace Palette {

using engine::Color;

// Screen background, top to bottom.
inline constexpr Color BackgroundTop = Color::Hex(0x2E3A78);
inline constexpr Color BackgroundMiddle = Color::Hex(0x1F2758);
inline constexpr Color BackgroundBottom = Color::Hex(0x121735);

// Board tiles. The tile art is grey with its bevel baked in, so these tints
// are the colour of the tile's lit edge; its face reads a little darker.
inline constexpr Color Tile = Color::Hex(0x525C8C);
inline constexpr Color TileHighlight = Color::Hex(0x8C9BE8);
inline constexpr Color TileGlow = Color::Hex(0xFFD36E);

// The unflipped face: gold with an engraved sun.
inline constexpr Color PieceFront = Color::Hex(0xFFC043);
inline constexpr Color PieceFrontGlyph = Color::Hex(0xA9560A);
inline constexpr Color PieceFrontRim = Color::Hex(0xD98A14);
// The flipped face: ocean blue with a pale ring.
inline constexpr Color PieceBack = Color::Hex(0x2F74E0);
inline constexpr Color PieceBackGlyph = Color::Hex(0xE6F0FF);
inline constexpr Color PieceBackRim = Color::Hex(0x1D4FB0);

// Text.
inline constexpr Color TextPrimary = Color::Hex(0xFFFFFF);
inline constexpr Color TextSecondary = Color::Hex(0xB8C0E8);
inline constexpr Color TextOnAccent = Color::Hex(0x2A2152);
inline constexpr Color TextDisabled = Color::Hex(0x7880A8);

// Buttons: the accent (gold) for the one action that moves the player on,
// a quiet glass for the tool buttons of the play screen.
inline constexpr Color ButtonAccent = Color::Hex(0xFFC043);
inline constexpr Color ButtonQuiet = Color::Hex(0x3C4684);
inline constexpr Color ButtonDanger = Color::Hex(0xF06A5B);
inline constexpr Color ButtonDisabled = Color::Hex(0x353C66);
inline constexpr Color Icon = Color::Hex(0xFFFFFF);
inline constexpr Color IconOnAccent = Color::Hex(0x2A2152);

// Stars: the earned star's gold is baked into its art; these tint labels and
// effects that go with it.
inline constexpr Color Star = Color::Hex(0xFFCB45);
inline constexpr Color StarEmpty = Color{1.f, 1.f, 1.f, 0.25f};

// Panels and pop-ups.
inline constexpr Color Panel = Color::Hex(0x28306A);
inline constexpr Color PanelHeader = Color::Hex(0x343E86);
inline constexpr Color PanelBorder = Color::Hex(0x4B57A8);
inline constexpr Color Overlay = Color{0.03f, 0.04f, 0.10f, 0.62f};
inline constexpr Color LevelTile = Color::Hex(0x3E4A94);
inline constexpr Color LevelTileCurrent = Color::Hex(0x5565C8);
inline constexpr Color LockOverlay = Color{0.06f, 0.07f, 0.17f, 0.72f};
inline constexpr Color ProgressBar = Color::Hex(0x6BD6A8);

// The background gradient, bottom (position 0) to top (position 1).
inline engine::Gradient BackgroundGradient() {
    return engine::Gradient(std::vector<engine::GradientColorKey>{
        {BackgroundBottom, 0.f}, {BackgroundMiddle, 0.55f}, {BackgroundTop, 1.f}});
}

} // namespace Palette
