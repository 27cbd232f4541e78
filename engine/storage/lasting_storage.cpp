/*
 * Numbers each storage request with a ticket and keeps its outcome in one state shared by the
 * whole process. Request records Stored at once, or, when deferred, queues the ticket for
 * TakeRequests to hand over and Complete to settle.
 */
#include "engine/storage/lasting_storage.h"

#include <map>

namespace engine {

namespace {

struct Requests {
    bool deferred = false;
    int nextTicket = 1;
    std::vector<int> requested;
    std::map<int, LastingStorage::Outcome> outcomes;
    LastingStorage::Outcome latest;
};

Requests& S() {
    static Requests state;
    return state;
}

} // namespace

int LastingStorage::Request() {
    auto& state = S();
    const int ticket = state.nextTicket++;
    if (state.deferred) {
        state.requested.push_back(ticket);
        state.outcomes[ticket] = {};
    } else {
        state.outcomes[ticket] = {State::Stored, {}};
    }
    return ticket;
}

LastingStorage::Outcome LastingStorage::Result(int ticket) {
    const auto& outcomes = S().outcomes;
    auto it = outcomes.find(ticket);
    if (it == outcomes.end()) return {State::Failed, "no such request"};
    return it->second;
}

void LastingStorage::SetDeferred(bool deferred) {
    // Affects later requests only; tickets already queued stay there until taken.
    S().deferred = deferred;
}

std::vector<int> LastingStorage::TakeRequests() {
    std::vector<int> taken;
    // The swap empties the queue, so a ticket is handed out once.
    taken.swap(S().requested);
    return taken;
}

void LastingStorage::Complete(const std::vector<int>& tickets, bool stored,
                              const std::string& why) {
    for (int ticket : tickets)
        S().outcomes[ticket] = {stored ? State::Stored : State::Failed, stored ? "" : why};
    // Latest changes even when `tickets` is empty.
    Report(stored, why);
}

LastingStorage::Outcome LastingStorage::Latest() {
    return S().latest;
}

void LastingStorage::Report(bool stored, const std::string& why) {
    S().latest = {stored ? State::Stored : State::Failed, stored ? "" : why};
}

void LastingStorage::Reset() {
    // Numbering restarts at 1, so a ticket kept from before may match a new request.
    S() = {};
}

} // namespace engine
