#include "engine/storage/write_behind.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define OBVERSE_WRITES_INLINE 1
#endif

#ifndef OBVERSE_WRITES_INLINE
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>
#endif

namespace engine {

#ifdef OBVERSE_WRITES_INLINE

void WriteBehind::Post(Job job) {
    job();
}

void WriteBehind::Drain() {}

bool WriteBehind::RunsInline() {
    return true;
}

void WriteBehind::SetRunsInline(bool) {}

#else

namespace {

// The queue and its thread. `posted` and `done` count jobs, so Drain waits
// for exactly the jobs posted before it, not for a queue that never empties.
struct Writer {
    std::mutex mutex;
    std::condition_variable wake;    // a job was posted, or the writer must stop
    std::condition_variable settled; // a job finished
    std::deque<WriteBehind::Job> jobs;
    unsigned long long posted = 0;
    unsigned long long done = 0;
    bool stopping = false;
    bool runsInline = false;
    std::thread* thread = nullptr; // started by the first Post; never destroyed in a forked child
    pid_t owner = ::getpid();

    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return; // stopping, and nothing left
            WriteBehind::Job job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            job();
            job = nullptr; // what it captured goes before the frame hears it is done
            lock.lock();
            ++done;
            settled.notify_all();
        }
    }

    void WaitFor(std::unique_lock<std::mutex>& lock, unsigned long long count) {
        settled.wait(lock, [&] { return done >= count; });
    }

    // At process exit the jobs still queued are written before the thread
    // ends: an exit never drops a save that was handed over. Whatever is
    // posted after that (by a later static's destructor) runs inline.
    void StopAtExit() {
        std::unique_lock lock(mutex);
        if (!thread || owner != ::getpid()) return;
        stopping = true;
        wake.notify_all();
        lock.unlock();
        thread->join();
        lock.lock();
        runsInline = true;
    }
};

Writer* theWriter = nullptr;

Writer& TheWriter() {
    // A child forked while the writer ran has no writer thread, and the old
    // mutex may have been held at the fork: it gets a writer of its own, and
    // the parent's is left as it was (never destroyed, never joined).
    if (!theWriter || theWriter->owner != ::getpid()) theWriter = new Writer;
    return *theWriter;
}

struct ExitDrain {
    ~ExitDrain() {
        if (theWriter) theWriter->StopAtExit();
    }
};
ExitDrain exitDrain;

} // namespace

void WriteBehind::Post(Job job) {
    Writer& writer = TheWriter();
    std::unique_lock lock(writer.mutex);
    if (writer.runsInline) {
        // Still one at a time and in order: whatever the thread has queued
        // goes first.
        const unsigned long long ticket = ++writer.posted;
        writer.WaitFor(lock, ticket - 1);
        job();
        ++writer.done;
        writer.settled.notify_all();
        return;
    }
    if (!writer.thread) writer.thread = new std::thread([&writer] { writer.Work(); });
    writer.jobs.push_back(std::move(job));
    ++writer.posted;
    writer.wake.notify_one();
}

void WriteBehind::Drain() {
    Writer& writer = TheWriter();
    std::unique_lock lock(writer.mutex);
    writer.WaitFor(lock, writer.posted);
}

bool WriteBehind::RunsInline() {
    Writer& writer = TheWriter();
    std::lock_guard lock(writer.mutex);
    return writer.runsInline;
}

void WriteBehind::SetRunsInline(bool runsInline) {
    Writer& writer = TheWriter();
    std::unique_lock lock(writer.mutex);
    writer.WaitFor(lock, writer.posted);
    writer.runsInline = runsInline;
}

#endif

} // namespace engine
