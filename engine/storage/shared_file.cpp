#include "engine/storage/shared_file.h"

#include "engine/core/runtime.h"

namespace engine {

bool SharedFileLook::LookedThisFrame(long long& lookedFrame) {
    // Outside the frame loop (tools, tests between frames) nothing marks
    // when a look grows old, so every look is made.
    if (!Runtime::HasCurrent() || !Runtime::Current().InFrame()) return false;
    const long long frame = Runtime::Current().FrameCount();
    if (lookedFrame == frame) return true;
    lookedFrame = frame;
    return false;
}

FileLock::Held SharedFileLook::AcquireForSave(std::unique_ptr<FileLock>& lock,
                                              const std::filesystem::path& path) {
    if (!lock || !lock->Usable()) lock = std::make_unique<FileLock>(path);
    FileLock::Held held = lock->Acquire();
    if (held) AtomicFile::RemoveLeftovers(path);
    return held;
}

int SharedFileLook::NewTicket() {
    static int next = 1;
    return next++;
}

} // namespace engine
