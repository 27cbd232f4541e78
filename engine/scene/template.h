// engine/scene/template.h: Template<T>, a stored scene object to instantiate:
// a factory that builds a fresh object tree, sets its fields and hands back
// its component T. The tree's creation steps run when the instantiation is
// done (or when the enclosing builder is).
#pragma once

#include <functional>

#include "engine/core/errors.h"
#include "engine/core/runtime.h"

namespace engine {

template <class T>
class Template {
public:
    using Factory = std::function<T&()>;

    Template() = default;
    explicit Template(Factory factory) : _factory(std::move(factory)) {}
    explicit operator bool() const { return static_cast<bool>(_factory); }

    // As a root, with the placement the factory gave it.
    T& Instantiate() const {
        BuildScope scope;
        return Build();
    }
    T& Instantiate(Vector3 position, const Quaternion& rotation) const {
        BuildScope scope;
        T& made = Build();
        made.transform().SetPosition(position);
        made.transform().SetRotation(rotation);
        return made;
    }
    // As the last child of `parent`, keeping the factory's local placement.
    T& Instantiate(SceneObject& parent) const {
        BuildScope scope;
        T& made = Build();
        made.sceneObject().SetParent(&parent, false);
        return made;
    }

private:
    T& Build() const {
        if (!_factory) throw InvalidOperationError();
        return _factory();
    }
    Factory _factory;
};

} // namespace engine
