/*
 * Converts a list of colours to and from JSON and checks the range on indexed access. Reading is
 * strict: the first malformed part throws an error that starts with the file name, so a partly
 * filled list is never returned.
 */
#include "support/colors.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/errors.h"

const engine::Color& Colors::operator[](int i) const {
    if (i < 0 || i >= static_cast<int>(_colors.size())) throw engine::ArgumentOutOfRangeError();
    return _colors[static_cast<std::size_t>(i)];
}

Colors Colors::FromJsonText(std::string_view text, const std::string& fileName) {
    // The false argument turns parser exceptions off; bad text comes back as a discarded value,
    // reported below with the file name.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error(fmt::format("{}: not valid JSON", fileName));
    if (!j.is_object() || !j.contains("_colors") || !j["_colors"].is_array())
        throw std::runtime_error(
            fmt::format("{}: expected an object with a _colors list", fileName));
    Colors colors;
    int i = 0;
    for (const auto& c : j["_colors"]) {
        // Reads i by reference, so the message names the current entry: a third colour without g
        // reports _colors[2].g.
        auto channel = [&](const char* name) {
            if (!c.is_object() || !c.contains(name) || !c[name].is_number())
                throw std::runtime_error(
                    fmt::format("{}: _colors[{}].{}: expected a number", fileName, i, name));
            return c[name].get<float>();
        };
        colors._colors.push_back({channel("r"), channel("g"), channel("b"), channel("a")});
        ++i;
    }
    return colors;
}

std::string Colors::ToJsonText() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& c : _colors)
        list.push_back({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
    return nlohmann::json{{"_colors", list}}.dump(2);
}
