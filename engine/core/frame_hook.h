// engine/core/frame_hook.h: FrameHook, the hold a backend or a service keeps
// on a callback it put into a runtime's frame (the draw step, an end-of-frame
// hook), and HookList, the runtime's side of it. The callback runs while the
// hold lasts and is gone once the hold is reset, moved over or destroyed, so
// a backend that is detached, attached again or destroyed leaves nothing
// behind. The list is shared with the holds only weakly: a hold that outlives
// its runtime has nothing left to remove, and says so.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class HookList;

class [[nodiscard]] FrameHook {
public:
    FrameHook() = default;
    ~FrameHook() { Reset(); }
    FrameHook(FrameHook&& other) noexcept;
    FrameHook& operator=(FrameHook&& other) noexcept;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    // Takes the callback out of its runtime's frame; nothing if it is gone.
    void Reset();
    // Whether the callback is still in the frame of a runtime that lives.
    bool Held() const;

private:
    friend class HookList;
    FrameHook(std::weak_ptr<HookList> list, unsigned long long id)
        : _list(std::move(list)), _id(id) {}

    std::weak_ptr<HookList> _list;
    unsigned long long _id = 0;
};

// Callbacks run in the order they were added. One taken out while the list
// runs is skipped from then on and erased once the pass is over, so a
// callback may reset its own hold or another's.
class HookList : public std::enable_shared_from_this<HookList> {
public:
    FrameHook Add(std::function<void()> call);
    // The list's one callback from now on (the draw step): every other goes.
    FrameHook Replace(std::function<void()> call);
    // Runs `call` on every callback (the runtime passes each through its guard).
    void Run(const std::function<void(const std::function<void()>&)>& call);
    std::size_t Count() const;

private:
    friend class FrameHook;
    struct Entry {
        unsigned long long id;
        std::function<void()> call;
        bool removed = false;
    };
    void Remove(unsigned long long id);
    bool Contains(unsigned long long id) const;

    // Held by pointer so that a callback running stays where it is when
    // another is added during the pass.
    std::vector<std::unique_ptr<Entry>> _entries;
    unsigned long long _nextId = 1;
    int _running = 0;
};

} // namespace engine
