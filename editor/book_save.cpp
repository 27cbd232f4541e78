/*
 * Follows a save of the level book through two steps, the file write and then the request for
 * lasting storage, each waited on by its ticket. Start opens the first; repeated calls of Poll
 * move it on without blocking, and the outcome, once found, is kept and given again.
 */
#include "editor/book_save.h"

#include "engine/storage/assets.h"
#include "engine/storage/lasting_storage.h"
#include "levels/levels.h"

namespace LevelEditor {

namespace {

// The writer's error line, in the designer's words.
std::string PlainWhy(const std::string& line) {
    // The first match wins, so a lock held elsewhere is named before the other causes. The tests
    // look for pieces of the writer's own wording, and a line matching none gets the general
    // answer.
    auto has = [&line](const char* words) { return line.find(words) != std::string::npos; };
    if (has("another process has held")) return "another program held the book's lock";
    if (has("cannot be read now") || has("saving would replace"))
        return "another program damaged the book file";
    if (has("Permission denied") || has("Read-only") || has("cannot open the lock file"))
        return "its folder is read-only";
    if (has("No space")) return "the disk is full";
    return "the book file could not be written";
}

} // namespace

BookSave BookSave::Start() {
    BookSave save;
    save._writeTicket = engine::Assets::SaveLater<::Levels>(std::string(::Levels::DEFAULT_NAME));
    if (save._writeTicket == 0)
        save._outcome =
            Outcome{Result::NotWritten, "it could not be read when the editor opened", false};
    return save;
}

std::optional<BookSave::Outcome> BookSave::Poll() {
    if (_outcome) return _outcome;
    if (_writeTicket != 0) {
        switch (engine::Assets::SaveResult(_writeTicket)) {
        case engine::Assets::SaveState::Pending:
            return std::nullopt;
        case engine::Assets::SaveState::Failed:
            _outcome =
                Outcome{Result::NotWritten, PlainWhy(engine::Assets::SaveError(_writeTicket))};
            _writeTicket = 0;
            return _outcome;
        case engine::Assets::SaveState::Saved:
            _writeTicket = 0;
            // Written is not yet kept where the phone build stores.
            _storeTicket = engine::LastingStorage::Request();
            break;
        }
    }
    // Reached in the same call that saw the file written; a zero ticket here means there is
    // nothing to wait for, so the book counts as kept.
    if (_storeTicket == 0) return _outcome = Outcome{Result::Kept, {}};
    const engine::LastingStorage::Outcome stored = engine::LastingStorage::Result(_storeTicket);
    if (stored.state == engine::LastingStorage::State::Pending) return std::nullopt;
    _storeTicket = 0;
    if (stored.state == engine::LastingStorage::State::Failed)
        return _outcome = Outcome{Result::NotStored, stored.why};
    return _outcome = Outcome{Result::Kept, {}};
}

} // namespace LevelEditor
