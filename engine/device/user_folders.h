// engine/device/user_folders.h: the player's own folders as the desktop
// names them (xdg-user-dirs): where pictures the player takes belong.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The pictures folder: XDG_PICTURES_DIR from the environment, else from
// "user-dirs.dirs" in $XDG_CONFIG_HOME (or ~/.config), when it names a folder
// that exists and is not the home folder itself (which the settings use to
// mean "none"); else ~/Pictures when it exists; else none (always none in
// the phone build, whose pictures are downloads).
std::optional<std::filesystem::path> PicturesFolder();

// The folder `key` ("XDG_PICTURES_DIR") names in the text of a
// "user-dirs.dirs" file: a line KEY="$HOME/..." or KEY="/...", the last one
// winning as when the shell reads the file; none when absent or not of that
// form.
std::optional<std::filesystem::path> UserDirsEntry(std::string_view text, std::string_view key,
                                                   const std::filesystem::path& home);

} // namespace engine
