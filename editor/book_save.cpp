#include "editor/book_save.h"

#include "engine/storage/assets.h"
#include "engine/storage/lasting_storage.h"
#include "levels/levels.h"

namespace LevelEditor {

BookSave BookSave::Start() {
    BookSave save;
    save._writeTicket = engine::Assets::SaveLater<::Levels>(std::string(::Levels::DEFAULT_NAME));
    if (save._writeTicket == 0)
        save._outcome = Outcome{Result::NotWritten,
                                "the book file could not be read, so it is not written over"};
    return save;
}

std::optional<BookSave::Outcome> BookSave::Poll() {
    if (_outcome) return _outcome;
    if (_writeTicket != 0) {
        switch (engine::Assets::SaveResult(_writeTicket)) {
        case engine::Assets::SaveState::Pending:
            return std::nullopt;
        case engine::Assets::SaveState::Failed:
            _writeTicket = 0;
            _outcome = Outcome{Result::NotWritten, "the book file could not be written"};
            return _outcome;
        case engine::Assets::SaveState::Saved:
            _writeTicket = 0;
            // Written is not yet kept where the phone build stores.
            _storeTicket = engine::LastingStorage::Request();
            break;
        }
    }
    if (_storeTicket == 0) return _outcome = Outcome{Result::Kept, {}};
    const engine::LastingStorage::Outcome stored = engine::LastingStorage::Result(_storeTicket);
    if (stored.state == engine::LastingStorage::State::Pending) return std::nullopt;
    _storeTicket = 0;
    if (stored.state == engine::LastingStorage::State::Failed)
        return _outcome = Outcome{Result::NotStored, stored.why};
    return _outcome = Outcome{Result::Kept, {}};
}

} // namespace LevelEditor
