// web/src/screen_reader_mirror.h: the page's copy of the screen for a
// screen reader (scenes/screen_reader.h): after a frame that drew something
// new, the screen is described again and, when that differs from what the
// page holds, handed to the page (web/page/screen_reader.js), which keeps a
// hidden list of texts, a grid of the board's pieces and a button per
// control, and speaks the change in its polite live region. What the page's
// buttons press comes back here and goes through the game's own tap and
// click. A page at rest describes nothing.
#pragma once

namespace web {

// After each frame: `drew` says whether its picture was new.
void UpdateScreenReaderMirror(bool drew);

} // namespace web
