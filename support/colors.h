// support/colors.h: Colors, a data asset holding an ordered list of colours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

class Colors {
public:
    const engine::Color& operator[](int i) const;
    std::size_t size() const { return _colors.size(); }
    auto begin() const { return _colors.begin(); }
    auto end() const { return _colors.end(); }

    // The stored form: {"_colors": [{"r":..,"g":..,"b":..,"a":..}, ...]}.
    static Colors FromJsonText(std::string_view text, const std::string& fileName);
    std::string ToJsonText() const;

    std::vector<engine::Color> _colors;
};
