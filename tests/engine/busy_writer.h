// tests/engine/busy_writer.h: holds the storage's writer thread inside a job
// until released, so a test sees what the game does while its saves wait for
// a busy disk, without depending on how long anything takes.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/storage/write_behind.h"

namespace storage_test {

class BusyWriter {
public:
    // Every job posted from now on waits until Release. The constructor
    // returns once the writer thread sits in the gate, so a test that forks
    // next never copies that thread caught inside the allocator (the child
    // would wait on the copied lock for ever).
    BusyWriter() {
        engine::WriteBehind::Post([gate = _gate] {
            std::unique_lock lock(gate->mutex);
            gate->entered = true;
            gate->reached.notify_all();
            gate->opened.wait(lock, [&] { return gate->open; });
        });
        std::unique_lock lock(_gate->mutex);
        _gate->reached.wait(lock, [&] { return _gate->entered; });
    }
    ~BusyWriter() { Release(); }
    BusyWriter(const BusyWriter&) = delete;
    BusyWriter& operator=(const BusyWriter&) = delete;

    void Release() {
        {
            std::lock_guard lock(_gate->mutex);
            _gate->open = true;
        }
        _gate->opened.notify_all();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened, reached;
        bool open = false, entered = false;
    };
    std::shared_ptr<Gate> _gate = std::make_shared<Gate>();
};

} // namespace storage_test
