/*
 * Ties a component to the current Runtime, which holds the routines, delayed calls and frame
 * state. Routine and timer requests pass the component along as owner, so stopping or cancelling
 * reaches its own entries.
 */
#include "engine/core/component.h"

#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"

namespace engine {

int component_cast::IndexOf(const std::type_info& type) {
    // Types are never forgotten: an index stays valid for the whole run.
    static std::unordered_map<std::type_index, int> indices;
    // The size is read before the insertion, so the first type gets 0 and the second 1; a known
    // type keeps its index.
    return indices.try_emplace(type, static_cast<int>(indices.size())).first->second;
}

Transform& Component::transform() const {
    return _owner->transform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before waking, or on an inactive object, only the flag changes.
    if (!_awoken || !_owner->activeInHierarchy()) return;
    if (enabled)
        Runtime::Current().EnableComponent(*this);
    else
        Runtime::Current().DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _owner->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Runtime::Current().StopRoutine(*this, handle);
}

void Component::StopAllRoutines() {
    Runtime::Current().StopRoutines(*this);
}

void Component::InvokeLater(std::function<void()> call, float seconds) {
    auto& rt = Runtime::Current();
    // Stored as an absolute time: at time 10, a 0.5 second delay falls due at 10.5.
    rt._calls.push_back({this, std::move(call), rt.Time() + seconds, rt.FrameCount()});
}

void Component::CancelInvoke() {
    std::erase_if(Runtime::Current()._calls,
                  [this](const Runtime::DelayedCall& c) { return c.owner == this; });
}

void Component::Dump(nlohmann::json&) const {}

} // namespace engine
