// engine/scene/frame_services.h: wires the engine's services into a runtime's
// frame: the input step takes the frame's input and lets the user interface
// handle the pointer; the end of every frame hands the preferences that
// changed to the writer thread and hears how the saves of data assets went. Every way of running
// the game (window, runner, tests) uses this.
#pragma once

namespace engine {

class Runtime;

void InstallFrameServices(Runtime& runtime);

} // namespace engine
