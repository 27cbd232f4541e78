// engine/core/scene_object.h: SceneObject, a named node of the scene tree: its
// own active flag, its parent and ordered children, its Transform and its
// components. Children and components are owned by the object; root objects
// by the runtime.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class SceneObject;

// The children of an object, or the roots of the scene; the components of
// an object. Their room comes from the recycled shelves: every piece of a
// level brings three of each list.
using SceneObjectList =
    std::vector<std::unique_ptr<SceneObject>, RecycledAllocator<std::unique_ptr<SceneObject>>>;
using ComponentList =
    std::vector<std::unique_ptr<Component>, RecycledAllocator<std::unique_ptr<Component>>>;

class SceneObject : public Object {
public:
    // Makes a new object under `parent` (or as a root of the current scene).
    // Inside a scene builder or a template factory its components' creation
    // steps wait until the builder is done.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    ~SceneObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // "Root/Child/Grandchild"
    std::string Path() const;

    bool activeSelf() const { return _activeSelf; }
    // Kept up to date as flags and parents change: the frame asks it of
    // every renderer, control and routine owner, far more often than any
    // object is switched or moved.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    SceneObject* parent() const { return _parent; }
    // Whether this object is `ancestor` or lies anywhere below it.
    bool IsWithin(const SceneObject& ancestor) const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (o == &ancestor) return true;
        return false;
    }
    const SceneObjectList& children() const { return _children; }
    std::size_t childCount() const { return _children.size(); }
    SceneObject& child(std::size_t index) const { return *_children.at(index); }
    // Re-parents this object (nullptr: to the scene root), by default keeping
    // its world placement; it becomes the parent's last child.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Finds a descendant by a relative path such as "Panel/Button".
    SceneObject* Find(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& c : _children)
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const ComponentList& components() const { return _components; }

    // Keeps this root object when a new scene replaces the current one.
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const { return _dontDestroyOnLoad; }

private:
    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    SceneObjectList& Siblings() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (const auto& c : _children)
            c->CollectInChildren<T>(out, includeInactive);
    }

    // This object's and its children's activeInHierarchy, after its own
    // flag or its parent changed.
    void RefreshActiveInHierarchy();

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true; // its own flag and every ancestor's
    bool _dontDestroyOnLoad = false;
    bool _pendingCreation = false; // built inside a builder that has not finished
    SceneObject* _parent = nullptr;
    SceneObjectList _children;
    ComponentList _components;
    Transform _transform{*this};

    friend class Runtime;
};

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

} // namespace engine
