#include "app/options.h"

#include <cstdio>
#include <stdexcept>

const char* const kUsage =
    "usage: obverse [--editor] [--headless [--script FILE]] [--frames N] [--data DIR]\n"
    "               [--assets DIR] [--dt SECONDS] [--seed N] [--size WxH] [--verbose]\n"
    "Without --headless the game opens a window (540x960 unless --size says\n"
    "otherwise) and plays until it is closed, or for --frames frames.\n";

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    auto value = [&](int& i) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            error = std::string(argv[i]) + " needs a value";
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    try {
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            if (a == "--headless") {
                o.headless = true;
            } else if (a == "--editor") {
                o.editor = true;
            } else if (a == "--verbose") {
                o.verbose = true;
            } else if (a == "--script" || a == "--data" || a == "--assets" || a == "--dt" ||
                       a == "--seed" || a == "--size" || a == "--frames") {
                auto v = value(i);
                if (!v) return std::nullopt;
                if (a == "--script") o.script = *v;
                if (a == "--data") o.dataFolder = *v;
                if (a == "--assets") o.assetsFolder = *v;
                if (a == "--dt") o.deltaSeconds = std::stof(*v);
                if (a == "--seed") o.seed = static_cast<unsigned>(std::stoul(*v));
                if (a == "--frames") {
                    o.frames = std::stoi(*v);
                    o.framesGiven = true;
                }
                if (a == "--size") {
                    int w = 0, h = 0;
                    if (std::sscanf(v->c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
                        error = "--size takes WxH, for example 1080x1920";
                        return std::nullopt;
                    }
                    o.width = w;
                    o.height = h;
                    o.sizeGiven = true;
                }
            } else {
                error = "unknown option " + a;
                return std::nullopt;
            }
        }
    } catch (const std::exception&) {
        error = "a number was expected";
        return std::nullopt;
    }
    if (!(o.deltaSeconds > 0.f && o.deltaSeconds <= 1.f)) {
        error = "--dt takes seconds between 0 and 1";
        return std::nullopt;
    }
    if (o.script) o.headless = true;
    return o;
}
