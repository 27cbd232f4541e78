// engine/storage/lasting_storage.h: LastingStorage, whether what the game has
// written to its files has reached storage that outlives the run. On the
// desktop a written file is stored, so every request is answered at once;
// the phone build's files live in the page's memory until the page copies
// them to the browser's storage, which answers later and may refuse (a full
// disk, a private window).
#pragma once

#include <string>
#include <vector>

namespace engine {

class LastingStorage {
public:
    enum class State { Pending, Stored, Failed };
    struct Outcome {
        State state = State::Pending;
        std::string why; // what went wrong, when it failed
    };

    // Asks for everything written so far to be stored; the ticket to ask
    // Result with. Answered at once unless a backend stores later.
    static int Request();
    static Outcome Result(int ticket);

    // The backend's side. A backend that stores later says so; it takes the
    // tickets asked for since it last looked and answers each one.
    static void SetDeferred(bool deferred);
    static std::vector<int> TakeRequests();
    static void Complete(const std::vector<int>& tickets, bool stored, const std::string& why);

    // How the backend's last attempt to store anything went (the game's
    // progress included, and the retries a backend makes on its own):
    // Pending until it first answers. A refusal stands until a later
    // attempt gets through, so the game can tell the player that their
    // progress is not kept yet, and when it is again.
    static Outcome Latest();
    static void Report(bool stored, const std::string& why);

    // Forgets every ticket; answered at once again.
    static void Reset();
};

} // namespace engine
