// engine/core/object.h: the base of scene objects and components, and Ref<T>,
// the weak handle that reads as null once its target has been destroyed. The
// game treats a destroyed object as absent, so every cross-object reference
// that can outlive its target is a Ref.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/recycled_memory.h"

namespace engine {

class Object {
public:
    Object() : _life(Life::Make(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        _life->target = nullptr;
        _life->Release();
    }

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
    // The handles taken so far read null, as if the object were gone; new
    // ones reach it again. For an object parked to be used anew.
    void RenewLife() {
        _life->target = nullptr;
        _life->Release();
        _life = Life::Make(this);
    }

    // What outlives the object for its handles: whether it still stands,
    // counted by the object and each handle. Objects and their handles live
    // on their runtime's thread, so the count is a plain one: a level's
    // set-up takes and drops thousands of handles, and an atomic count
    // costs a locked instruction for each.
    struct Life {
        Object* target;
        std::size_t count;
        static Life* Make(Object* target) {
            return new (TakeRecycled(sizeof(Life))) Life{target, 1};
        }
        void Retain() noexcept { ++count; }
        void Release() noexcept {
            if (--count == 0) GiveRecycled(this, sizeof(Life));
        }
    };
    Life* _life;
    bool _destroyed = false;

    template <class T>
    friend class Ref;
    friend class Runtime;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) {
            _life = static_cast<const Object*>(target)->_life;
            _life->Retain();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    Ref(const Ref& other) noexcept : _life(other._life), _target(other._target) {
        if (_life) _life->Retain();
    }
    Ref(Ref&& other) noexcept
        : _life(std::exchange(other._life, nullptr)),
          _target(std::exchange(other._target, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(_life, other._life);
        std::swap(_target, other._target);
        return *this;
    }
    ~Ref() {
        if (_life) _life->Release();
    }

    // Needs no complete T, so a header can hold and read a Ref to a class it
    // only declares.
    T* Get() const { return _life && _life->target ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { Ref().Swap(*this); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    void Swap(Ref& other) noexcept {
        std::swap(_life, other._life);
        std::swap(_target, other._target);
    }

    Object::Life* _life = nullptr;
    T* _target = nullptr;
};

} // namespace engine
