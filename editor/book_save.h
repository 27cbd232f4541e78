// editor/book_save.h: LevelEditor::BookSave, one save of the level book as
// one future: it hands the book to the writer thread, and once the file is
// written asks for it to be kept where the phone build stores (the desktop
// answers at once). The workspace polls it each frame and hears one outcome.
#pragma once

#include <optional>
#include <string>

namespace LevelEditor {

class BookSave {
public:
    // Kept: the book reached its file and lasting storage. NotWritten: the
    // file was not written. NotStored: written, but the browser did not
    // keep it.
    enum class Result { Kept, NotWritten, NotStored };
    struct Outcome {
        Result result = Result::Kept;
        // What went wrong, in plain words ("" when kept).
        std::string why;
        // Whether trying again may succeed (a lock let go, a folder made
        // writable); a book damaged when it was read never will.
        bool retry = true;
    };

    // Starts the save of the loaded book; an outcome may be ready at once
    // (a book that could not be read is never written over).
    static BookSave Start();

    // The outcome once it is known; nothing while the save is under way.
    std::optional<Outcome> Poll();

private:
    int _writeTicket = 0;
    int _storeTicket = 0;
    std::optional<Outcome> _outcome;
};

} // namespace LevelEditor
