/*
 * Builds and rearranges the scene tree and keeps each object's cached active flag in step with it.
 * Ownership moves as unique pointers between a parent's child list and the runtime's roots.
 * Changes follow one order: tree and flags first, then the runtime is told, so its hooks see the
 * finished state. Inside a build scope, new objects are queued and their creation steps wait.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/runtime.h"

namespace engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children and components go with their object; they are no longer
    // reachable, so their handles must read null.
    _children.clear();
    // Clearing by hand fixes the order: children, then components, both while the transform still
    // exists. Left to the members' own destruction, the transform would go first and the children
    // last.
    _components.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    auto& rt = Runtime::Current();
    std::unique_ptr<SceneObject> made(new SceneObject(std::move(name)));
    SceneObject& ref = *made;
    if (rt._buildDepth > 0) {
        ref._pendingCreation = true;
        rt._pendingCreation.push_back(&ref);
    }
    if (parent) {
        ref._parent = parent;
        // A new object's own flag is true, so its state in the hierarchy is simply its parent's.
        ref._activeInHierarchy = parent->_activeInHierarchy;
        // Built objects mostly have a few children (a piece has two faces):
        // room for four at the first saves the growing steps.
        if (parent->_children.empty()) parent->_children.reserve(4);
        parent->_children.push_back(std::move(made));
    } else {
        rt.AddRoot(std::move(made));
    }
    return ref;
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

// Works from the top down: the parent's cached flag must already be right when a child reads it.
void SceneObject::RefreshActiveInHierarchy() {
    const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // The children's own flags did not change, so an unchanged object
    // leaves its subtree as it was.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    for (const auto& child : _children)
        child->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = activeInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    // Hooks run only when the effective state flips. Under an inactive parent, switching this
    // object just records its own flag for later.
    if (was != now) Runtime::Current().OnActiveChanged(*this, now);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    // Refuses this object itself or anything below it as the new parent, which would close a loop.
    // The throw comes before any change.
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) throw InvalidOperationError();
    // Read before detaching, since world values are computed through the old parent chain.
    Vector3 position = _transform.position();
    Quaternion rotation = _transform.rotation();
    Vector3 scale = _transform.lossyScale();
    bool wasActive = activeInHierarchy();

    auto& rt = Runtime::Current();
    std::unique_ptr<SceneObject> self = rt.Detach(*this);
    _parent = parent;
    if (parent)
        parent->_children.push_back(std::move(self));
    else
        rt.AddRoot(std::move(self));
    RefreshActiveInHierarchy();

    if (worldPositionStays) {
        // The setters convert through the current parent, so they must run after the new one is in
        // place.
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        Vector3 parentScale = parent ? parent->transform().lossyScale() : Vector3::One();
        // World scale 2 under a parent of scale 4 gives local 0.5; a zero parent scale keeps the
        // world value instead of dividing.
        auto divide = [](float a, float b) { return b == 0.f ? a : a / b; };
        _transform.SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                                  divide(scale.z, parentScale.z)});
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) rt.OnActiveChanged(*this, nowActive);
}

SceneObjectList& SceneObject::Siblings() const {
    return _parent ? _parent->_children : Runtime::Current()._roots;
}

int SceneObject::GetSiblingIndex() const {
    auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A D.
// Out-of-range values are clamped to the ends.
void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

// Takes the first child with a matching name at each level and never backtracks, so a later
// sibling of the same name is not tried. An empty path returns this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->_children)
            if (c->_name == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    auto& rt = Runtime::Current();
    Component& ref = *component;
    ref._owner = this;
    _components.push_back(std::move(component));
    rt.Register(ref);
    if (rt._buildDepth > 0) {
        // The flag keeps an object from being queued twice when several components are added.
        if (!_pendingCreation) {
            _pendingCreation = true;
            rt._pendingCreation.push_back(this);
        }
        return;
    }
    if (_pendingCreation || !activeInHierarchy()) return;
    rt.AwakeComponent(ref);
    // Checked again because waking runs component code, which may disable or destroy the component
    // or deactivate the object.
    if (ref._enabled && !ref.IsDestroyed() && activeInHierarchy()) rt.EnableComponent(ref);
}

void SceneObject::DontDestroyOnLoad() {
    if (_parent) SetParent(nullptr);
    _dontDestroyOnLoad = true;
}

} // namespace engine
