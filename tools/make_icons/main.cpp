// tools/make_icons/main.cpp: writes the game's icon at the sizes asked for,
// for the phone build's home-screen icons and the desktop's launcher icons.
// Run at build time:
//     make_icons OUT_DIR SIZE...      writes OUT_DIR/icon-SIZE.png for each SIZE
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/png.h"
#include "scenes/art/app_icon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons OUT_DIR SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "make_icons: a size is 16 to 1024 pixels, not %s\n", argv[i]);
            return 2;
        }
        const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        if (!engine::WritePng(path, *Art::PaintAppIcon(size))) return 1;
    }
    return 0;
}
