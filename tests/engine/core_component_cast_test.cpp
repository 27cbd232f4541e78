// Finding components by type: the table-backed cast must give what a
// dynamic_cast gives, for classes, their bases and interfaces that sit at an
// offset inside the object, the first time and every time after.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

using namespace engine;

namespace {

struct Clickable {
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};
struct Padding {
    virtual ~Padding() = default;
    char bytes[24] = {};
};
// The interface after another base: its part lies at an offset.
struct Button : Component, Padding, Clickable {
    int Clicks() const override { return 1; }
};
struct Label : Component {};
struct BigButton : Button {
    int Clicks() const override { return 2; }
};

} // namespace

TEST(ComponentCast, AnswersAsADynamicCastDoesEveryTime) {
    Runtime rt;
    BuildScope scope;
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B");
    Button& button = a.AddComponent<Button>();
    Label& label = a.AddComponent<Label>();
    BigButton& big = b.AddComponent<BigButton>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(a.GetComponent<Clickable>(), static_cast<Clickable*>(&button));
        EXPECT_EQ(a.GetComponent<Clickable>()->Clicks(), 1);
        EXPECT_EQ(b.GetComponent<Clickable>(), static_cast<Clickable*>(&big));
        EXPECT_EQ(b.GetComponent<Clickable>()->Clicks(), 2);
        EXPECT_EQ(b.GetComponent<Button>(), &big) << "a base class finds the derived one";
        EXPECT_EQ(a.GetComponent<Label>(), &label);
        EXPECT_EQ(b.GetComponent<Label>(), nullptr);
        EXPECT_EQ(ComponentCast<Clickable>(static_cast<Component*>(&label)), nullptr);
        EXPECT_EQ(ComponentCast<Padding>(static_cast<const Component*>(&big)),
                  static_cast<const Padding*>(&big));
        EXPECT_EQ(a.GetComponents<Component>().size(), 2u);
    }
    EXPECT_EQ(ComponentCast<Label>(static_cast<Component*>(nullptr)), nullptr);
}
