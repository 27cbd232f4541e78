/*
 * Keeps a list of callbacks whose lifetime follows the FrameHook returned for each. A hook finds
 * its entry by id through a weak pointer, so either side may go first. Removal during a pass only
 * marks the entry, because the pass still walks the vector by index.
 */
#include "engine/core/frame_hook.h"

#include <algorithm>
#include <utility>

namespace engine {

// The source is left with id 0, which no entry has since ids start at 1, so its destructor removes
// nothing.
FrameHook::FrameHook(FrameHook&& other) noexcept
    : _list(std::move(other._list)), _id(std::exchange(other._id, 0)) {}

FrameHook& FrameHook::operator=(FrameHook&& other) noexcept {
    if (this != &other) {
        // The callback held so far must leave its list before the new hold overwrites the id that
        // finds it.
        Reset();
        _list = std::move(other._list);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void FrameHook::Reset() {
    if (auto list = _list.lock()) list->Remove(_id);
    _list.reset();
    _id = 0;
}

bool FrameHook::Held() const {
    auto list = _list.lock();
    return list && list->Contains(_id);
}

FrameHook HookList::Add(std::function<void()> call) {
    unsigned long long id = _nextId++;
    _entries.push_back(std::make_unique<Entry>(Entry{id, std::move(call)}));
    return FrameHook(weak_from_this(), id);
}

FrameHook HookList::Replace(std::function<void()> call) {
    // Marking comes before Add, so the new callback stays live; clearing here would destroy the
    // one that may be running.
    if (_running > 0)
        for (auto& e : _entries)
            e->removed = true;
    else
        _entries.clear();
    return Add(std::move(call));
}

void HookList::Run(const std::function<void(const std::function<void()>&)>& call) {
    // Callbacks added during the pass wait for the next one; the entries are
    // reached by index because an added one may grow the vector.
    ++_running;
    for (std::size_t i = 0, n = _entries.size(); i < n; ++i) {
        Entry& entry = *_entries[i];
        if (!entry.removed) call(entry.call);
    }
    // Passes can nest: an inner one takes the count from 2 to 1 and erases nothing, keeping the
    // outer pass's indices valid.
    if (--_running == 0) std::erase_if(_entries, [](const auto& e) { return e->removed; });
}

std::size_t HookList::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->removed; }));
}

void HookList::Remove(unsigned long long id) {
    auto entry =
        std::find_if(_entries.begin(), _entries.end(), [id](const auto& e) { return e->id == id; });
    if (entry == _entries.end()) return;
    if (_running > 0)
        (*entry)->removed = true; // the pass may be inside this very callback
    else
        _entries.erase(entry);
}

bool HookList::Contains(unsigned long long id) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [id](const auto& e) { return e->id == id && !e->removed; });
}

} // namespace engine
