// engine/core/routine.h: Routine, the frame routine: a C++20 coroutine that a
// component starts and the runtime resumes after each wait. A routine can
// wait for the next frame, for a number of seconds, until a condition holds,
// for the end of the frame, or for a child routine (`co_await Child()` runs
// the child at once and resumes the parent when the child ends).
//
// Every wait resumes no earlier than the next frame, except the end-of-frame
// wait, which resumes late in the current one. Waits are tested in step 5 of
// the frame (after Update, before LateUpdate).
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/recycled_memory.h"

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, Until, EndOfFrame };

class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        // Frames are recycled (recycled_memory.h): a level's set-up starts
        // a routine for every piece.
        static void* operator new(std::size_t size) { return TakeRecycled(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            GiveRecycled(frame, size);
        }

        WaitKind wait = WaitKind::None;
        long long waitFrame = 0; // the frame in which the wait began
        double resumeTime = 0.0;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // co_await of a child routine. The child's first step runs inside the
    // await; a child that ends without waiting lets the parent go on at once,
    // without growing the stack (a chain of such children stays flat).
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    bool await_suspend(Handle parent);
    void await_resume();

    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// Resumes the routine rooted at `top` by one step: the innermost waiting
// child is resumed, and each routine that ends resumes its parent. Returns
// true when the whole routine has ended. A step's exception ends the routine
// and is rethrown here for the caller to log.
bool ResumeRoutine(Routine::Handle top);
// The innermost child the routine rooted at `top` is waiting in.
Routine::Handle InnermostRoutine(Routine::Handle top);

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

} // namespace engine
