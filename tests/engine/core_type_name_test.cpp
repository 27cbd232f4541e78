// A component's class as error lines name it: read from the compiler's
// mangled name, namespaces joined, and anything the reading does not cover
// left as it is rather than guessed.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/type_name.h"

namespace type_name_probe {
struct Probe {};
namespace inner {
struct Deeper {};
} // namespace inner
} // namespace type_name_probe

namespace {
struct Hidden {};
} // namespace

struct Plain {};

TEST(TypeNameTest, ReadsClassesWithTheirNamespaces) {
    EXPECT_EQ(engine::ReadableTypeName(typeid(Plain)), "Plain");
    EXPECT_EQ(engine::ReadableTypeName(typeid(type_name_probe::Probe)), "type_name_probe::Probe");
    EXPECT_EQ(engine::ReadableTypeName(typeid(type_name_probe::inner::Deeper)),
              "type_name_probe::inner::Deeper");
    EXPECT_EQ(engine::ReadableTypeName(typeid(Hidden)), "(anonymous namespace)::Hidden");
}

TEST(TypeNameTest, LeavesWhatItCannotReadAsItStands) {
    const struct {
        const char* mangled;
        const char* shown;
    } cases[] = {
        {"N3Foo3BarIiEE", "N3Foo3BarIiEE"}, // a template's arguments
        {"3FooIiE", "3FooIiE"},             // a template outside namespaces
        {"9Foo", "9Foo"},                   // a length past the end
        {"N3FooE3Bar", "N3FooE3Bar"},       // something after the name
        {"N0E", "N0E"},                     // an empty part
        {"", ""},
        {"i", "i"}, // a built-in type
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::ReadableTypeName(std::string_view(c.mangled)), c.shown) << c.mangled;
}
