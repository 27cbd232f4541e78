/*
 * Polls the latest storage outcome each frame, showing the line with its reason after a failure
 * and hiding it for any other state.
 */
#include "screens/storage_notice.h"

#include "engine/storage/lasting_storage.h"
#include "engine/text/catalogue.h"

void StorageNotice::LateUpdate() {
    using engine::LastingStorage;
    const LastingStorage::Outcome outcome = LastingStorage::Latest();
    const bool refused = outcome.state == LastingStorage::State::Failed;
    if (_line && _line->activeSelf() != refused) _line->SetActive(refused);
    if (refused && _text)
        _text->SetText(engine::Tr("play.progress_not_saved", {{"why", outcome.why}}));
}
