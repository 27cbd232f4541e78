// engine/core/event.h: Event<Args...>, a multicast callback list. Handlers are
// added by owner and member function (so the same pair removes them again, as
// components do when enabled and disabled) or by lambda with a token. Raising
// walks a snapshot: a handler added or removed during a raise changes only
// later raises. Raising with no subscriber does nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class EventToken {
public:
    EventToken() = default;
    explicit operator bool() const { return _id != 0; }
    friend bool operator==(const EventToken&, const EventToken&) = default;

private:
    explicit EventToken(unsigned long long id) : _id(id) {}
    unsigned long long _id = 0;
    template <class...>
    friend class Event;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    template <class Owner>
    void Subscribe(Owner* owner, void (Owner::*method)(Args...)) {
        _entries.push_back(
            Entry{owner, Key(method), 0, std::make_shared<Handler>([owner, method](Args... args) {
                      (owner->*method)(args...);
                  })});
    }

    // Removes the newest subscription of this owner and member function.
    template <class Owner>
    void Unsubscribe(Owner* owner, void (Owner::*method)(Args...)) {
        auto key = Key(method);
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (it->owner == owner && it->method == key) {
                _entries.erase(std::next(it).base());
                return;
            }
        }
    }

    EventToken Subscribe(Handler handler) {
        EventToken token(++_nextId);
        _entries.push_back(
            Entry{nullptr, {}, token._id, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    void Unsubscribe(EventToken token) {
        std::erase_if(_entries, [&](const Entry& e) { return e.id != 0 && e.id == token._id; });
    }

    void Clear() { _entries.clear(); }
    bool HasSubscribers() const { return !_entries.empty(); }
    std::size_t Count() const { return _entries.size(); }

    void operator()(Args... args) const { Raise(args...); }
    void Raise(Args... args) const {
        if (_entries.empty()) return;
        std::vector<std::shared_ptr<Handler>> snapshot;
        snapshot.reserve(_entries.size());
        for (const auto& e : _entries)
            snapshot.push_back(e.handler);
        for (const auto& h : snapshot)
            (*h)(args...);
    }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    struct Entry {
        const void* owner;
        MethodKey method;
        unsigned long long id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> _entries;
    unsigned long long _nextId = 0;
};

} // namespace engine
