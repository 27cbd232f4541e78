// scenes/art/app_icon.h: the game's icon, painted with its own art: the night
// background and a small board (the centre tile and its ring) whose pieces
// show both faces. The home-screen icons of the phone build, the desktop's
// launcher icons and the window's own icon are all this one picture.
//
// The board keeps inside the middle 80% circle, so a launcher that masks the
// icon to a circle or a rounded square cuts no tile.
#pragma once

#include "engine/render/texture.h"

#include <memory>

namespace Art {

// The icon, `size` pixels square (at least 16 for the board to read).
std::shared_ptr<engine::Texture> PaintAppIcon(int size);

} // namespace Art
