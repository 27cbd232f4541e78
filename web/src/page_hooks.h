// web/src/page_hooks.h: what the page can ask of the running game, for the
// browser tests and anyone poking at it from the console:
//   window.obverse.dump()          the state as the headless runner's `dump`
//                                  prints it (frame, scene, objects, prefs)
//   window.obverse.tileCenter(x, y) the centre of board tile (x, y) in the
//                                  page's CSS pixels, or null
//   window.obverse.controlCenter(path) the same for the active UI control at
//                                  that scene path ("UI/TutorialPanel/Strip/Close")
//   window.obverse.command(line)   runs one line of the headless runner's
//                                  script language and returns what it
//                                  printed; throws on a line it refuses
// and the moment the game first accepts a touch (the page records it as
// window.obverse.interactiveAt).
#pragma once

namespace engine {
class WebPlatform;
}

namespace web {

void InstallPageHooks(engine::WebPlatform& platform);

} // namespace web
