// engine/core/component.h: Component, the unit of game behaviour attached to a
// scene object. The runtime calls its hooks, each with one meaning:
//   Awake      creation (after the scene or template that made it set its fields)
//   OnEnable   enabled (at once, when it or its object becomes active)
//   Start      first frame, before its first Update
//   Update     every frame; LateUpdate after the frame's routines
//   OnDisable  disabled; OnDestroy when its destruction takes effect
// A component also owns the frame routines and delayed calls it starts: they
// end with it, and routines end for good when its object is deactivated.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;

// Scene builders and templates set the private fields a component is given in
// its scene ("_cycles", "_clickClip") through a specialisation of this
// struct, which every such component befriends:
//     template <class> friend struct engine::SceneFields;
// so the fields stay private to everyone else.
template <class T>
struct SceneFields;

// Names one running routine so it can be stopped on its own.
struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& sceneObject() const { return *_owner; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs the routine's first step at once, inside this call. Starting a
    // routine on an inactive object is refused with an error line.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Runs one of this component's own operations `seconds` from now.
    template <class C>
    void Invoke(void (C::*method)(), float seconds) {
        C* self = static_cast<C*>(this);
        InvokeLater([self, method] { (self->*method)(); }, seconds);
    }
    void CancelInvoke();

    // The runner's state dump: a component with something to show adds its
    // fields to its object's entry.
    virtual void Dump(nlohmann::json& entry) const;

    // The index of this component's concrete type (see component_cast.h).
    int TypeIndex() const {
        if (_typeIndex < 0) _typeIndex = component_cast::IndexOf(typeid(*this));
        return _typeIndex;
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    void InvokeLater(std::function<void()> call, float seconds);

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not since
    int _routineCount = 0;       // routines of this component the runtime holds
    std::size_t _slot = 0;       // its place in the runtime's list of components
    mutable int _typeIndex = -1; // worked out when first asked

    friend class SceneObject;
    friend class Runtime;
};

// This component as a T (a component class or an interface it implements),
// or null: the answer of a dynamic_cast, read from a table after the first
// time for each concrete type.
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    const auto index = static_cast<std::size_t>(component->TypeIndex());
    auto& offsets = component_cast::Offsets<T>();
    if (index >= offsets.size()) offsets.resize(index + 1, component_cast::kUnknown);
    std::ptrdiff_t& offset = offsets[index];
    if (offset == component_cast::kUnknown) {
        T* t = dynamic_cast<T*>(component);
        offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(component)
                   : component_cast::kNotA;
    }
    if (offset == component_cast::kNotA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace engine

// Every user of a component also needs its scene object.
#include "engine/core/scene_object.h"
