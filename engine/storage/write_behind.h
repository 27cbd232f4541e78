// engine/storage/write_behind.h: WriteBehind, the one thread that does the
// game's disk writes, so a frame never waits for a flush to the disk.
//
// Threading. Jobs run one at a time, in the order they were posted, on a
// single writer thread started by the first Post. A job owns (or shares
// through a shared_ptr) everything it reads and writes; what it hands back to
// the frame thread goes through a mutex or an atomic of the poster's own. A
// job never logs (the log belongs to the frame thread): it leaves its lines
// for the frame thread to write. Drain is the only call that waits: the
// frame loop never makes it, quitting and the tests do.
//
// The phone build has no threads: there every job runs inside Post, and the
// game sees its writes done before Post returns, through the same calls.
// Process exit drains what is left; a forked child starts its own writer.
#pragma once

#include <functional>

namespace engine {

class WriteBehind {
public:
    using Job = std::function<void()>;

    // Runs `job` after every job posted before it. A job must not throw.
    static void Post(Job job);
    // Returns once every job posted before the call has run.
    static void Drain();

    // Whether jobs run inside Post (no writer thread). Always so in a build
    // without threads; the benchmarks turn it on to time the frame as it was
    // before the writer existed. Drains before switching.
    static bool RunsInline();
    static void SetRunsInline(bool runsInline);
};

} // namespace engine
