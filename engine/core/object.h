// engine/core/object.h: the base of scene objects and components, and Ref<T>,
// the weak handle that reads as null once its target has been destroyed. The
// game treats a destroyed object as absent, so every cross-object reference
// that can outlive its target is a Ref.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/recycled_memory.h"

namespace engine {

class Object {
public:
    Object() : _life(std::make_shared<Life>(Life{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _life->target = nullptr; }

    // Scene objects and components are recycled (recycled_memory.h): a
    // level's set-up makes hundreds and the last level's go at once.
    static void* operator new(std::size_t size) { return TakeRecycled(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        GiveRecycled(block, size);
    }

    // True once the destruction has taken effect (for a queued destroy, at
    // the end of the frame); the memory may already be gone for a Ref.
    bool IsDestroyed() const { return _destroyed; }

protected:
    void MarkDestroyed() {
        _destroyed = true;
        _life->target = nullptr;
    }

private:
    struct Life {
        Object* target;
    };
    std::shared_ptr<Life> _life;
    bool _destroyed = false;

    template <class T>
    friend class Ref;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _life = static_cast<const Object*>(target)->_life;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // Needs no complete T, so a header can hold and read a Ref to a class it
    // only declares.
    T* Get() const { return _life && _life->target ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        _life.reset();
        _target = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::shared_ptr<Object::Life> _life;
    T* _target = nullptr;
};

} // namespace engine
