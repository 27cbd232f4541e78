/*
 * Checks which handlers an event calls on each raise, for member functions as well as lambdas.
 * Listener stores the values it receives, so a test can compare them in order with what was
 * raised. Handlers that subscribe or unsubscribe while a raise is under way show that the change
 * counts from the next raise on.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"

using engine::Event;

namespace {
struct Listener {
    Event<int>* event = nullptr;
    std::vector<int> seen;
    void OnValue(int v) { seen.push_back(v); }
    void RemoveSelf(int v) {
        seen.push_back(v);
        event->Unsubscribe(this, &Listener::RemoveSelf);
    }
};
} // namespace

TEST(Event, SubscribeAndUnsubscribeByOwnerAndMember) {
    Event<int> e;
    Listener a, b;
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&b, &Listener::OnValue);
    e.Raise(1);
    e.Unsubscribe(&a, &Listener::OnValue);
    e.Raise(2);
    EXPECT_EQ(a.seen, std::vector<int>{1});
    EXPECT_EQ(b.seen, (std::vector<int>{1, 2}));
}

TEST(Event, RaisingWalksASnapshot) {
    Event<int> e;
    Listener remover, other;
    remover.event = &e;
    e.Subscribe(&remover, &Listener::RemoveSelf);
    int late = 0;
    // The outer lambda adds one more inner handler per raise: the raise of 7 adds the first, and
    // the raise of 8 runs that one while adding a second, so late goes from 0 to 1.
    e.Subscribe([&](int) { e.Subscribe([&](int) { ++late; }); });
    e.Subscribe(&other, &Listener::OnValue);
    e.Raise(7);
    EXPECT_EQ(remover.seen, std::vector<int>{7});
    EXPECT_EQ(other.seen, std::vector<int>{7})
        << "a handler removed mid-raise does not skip others";
    EXPECT_EQ(late, 0) << "a handler added mid-raise waits for the next raise";
    e.Raise(8);
    EXPECT_EQ(remover.seen.size(), 1u);
    EXPECT_EQ(late, 1);
}

TEST(Event, TokensRemoveLambdasAndAnEmptyEventDoesNothing) {
    Event<> e;
    e.Raise();
    int calls = 0;
    auto token = e.Subscribe([&] { ++calls; });
    e.Raise();
    e.Unsubscribe(token);
    e.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(e.HasSubscribers());
}
