// scenes/art/ui_art.h: the art of the screens: panels, cards and buttons
// (white, to be tinted; with soft shadows and nine-slice borders), the stars,
// and the small shapes effects draw with.
#pragma once

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <memory>

namespace Art {

// A stretchable piece of art: its size and the nine-slice border that
// stretches it without bending its corners, known before anything is
// painted, and the painter of its texture.
struct SlicedArt {
    int width = 0;
    int height = 0;
    engine::SpriteBorder border;
    engine::Texture::Painter paint;
};

SlicedArt Panel();  // a large rounded panel with a deep soft shadow
SlicedArt Card();   // a small rounded card (level buttons, list entries)
SlicedArt Button(); // a rounded button with a pressed-in lip and a shadow
SlicedArt Pill();   // a fully rounded bar (progress bars, tabs)
// The keyboard's focus ring: a white rounded outline on a dark halo, so it
// shows on light and dark backgrounds alike, round any shape of control.
SlicedArt FocusOutline();

// The sizes of the square art below, in texels.
inline constexpr int kRoundButtonSize = 160;
inline constexpr int kStarSize = 128;
inline constexpr int kSoftCircleSize = 64;
inline constexpr int kCircleSize = 128; // the crisp disc and the ring

std::shared_ptr<engine::Texture> RoundButton(); // a round button for icons

std::shared_ptr<engine::Texture> StarFilled(); // gold, with its own colours
std::shared_ptr<engine::Texture> StarEmpty();  // a dim hollow star

std::shared_ptr<engine::Texture> SoftCircle();  // white, fading from the centre
std::shared_ptr<engine::Texture> SolidCircle(); // white, a crisp disc
std::shared_ptr<engine::Texture> ThinRing();    // white, a crisp ring
std::shared_ptr<engine::Texture> White();       // one white texel

} // namespace Art
