// scenes/art/icons.h: the line icons of the buttons, white on transparent (the
// scene tints them), 128 texels square on one grid: 12-texel strokes with
// round ends, about 18 texels of margin.
#pragma once

#include "engine/render/texture.h"

#include <memory>
#include <string_view>

namespace Art {

enum class IconKind {
    Undo,
    Redo, // the undo hook, mirrored
    Restart,
    Hint,   // a light bulb
    Levels, // a grid
    SoundOn,
    SoundOff,
    Next,
    Previous,
    Lock,
    Back,
    Close,
    More,
    Play,
    Check,
    Help,     // a question mark
    Settings, // a cog
};

inline constexpr int kIconSize = 128;

std::shared_ptr<engine::Texture> Icon(IconKind kind);

} // namespace Art
