/*
 * Steps a chain of nested coroutines. Awaiting a child links the two promises; ResumeRoutine
 * follows the links down to the innermost routine, then climbs back as routines end. The wait
 * types only record their condition in the promise, for the runtime to test.
 */
#include "engine/core/routine.h"

#include "engine/core/runtime.h"

namespace engine {

bool Routine::await_suspend(Handle parent) {
    _handle.promise().parent = parent;
    parent.promise().child = _handle;
    parent.promise().wait = WaitKind::None;
    _handle.resume();
    if (_handle.done()) {
        parent.promise().child = nullptr;
        return false;
    }
    return true;
}

void Routine::await_resume() {
    // The child's exception, stored in its promise, surfaces inside the parent at its co_await.
    if (_handle && _handle.promise().exception) std::rethrow_exception(_handle.promise().exception);
}

Routine::Handle InnermostRoutine(Routine::Handle top) {
    Routine::Handle h = top;
    while (h.promise().child)
        h = h.promise().child;
    return h;
}

bool ResumeRoutine(Routine::Handle top) {
    Routine::Handle h = InnermostRoutine(top);
    h.promise().wait = WaitKind::None;
    h.resume();
    // A resumed parent may end too, so the climb goes on until a routine waits again or the root
    // is done.
    while (h.done()) {
        Routine::Handle parent = h.promise().parent;
        if (!parent) {
            if (h.promise().exception) std::rethrow_exception(h.promise().exception);
            return true;
        }
        // The parent resumes from its co_await; the awaiting expression
        // destroys the finished child when it completes.
        parent.promise().child = nullptr;
        h = parent;
        h.resume();
    }
    return false;
}

namespace {
void BeginWait(Routine::Handle h, WaitKind kind) {
    auto& p = h.promise();
    p.wait = kind;
    // Except for end-of-frame waits, the runtime requires a later frame: a wait begun in frame 10
    // is first tested in 11.
    p.waitFrame = Runtime::Current().FrameCount();
}
} // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::Seconds);
    h.promise().resumeTime = Runtime::Current().Time() + static_cast<double>(seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    BeginWait(h, WaitKind::Until);
    h.promise().until = std::move(condition);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::EndOfFrame);
}

} // namespace engine
