// engine/script/script_runner.h: the headless runner's script. One command a
// line; `#` starts a comment. The engine's commands:
//   frames N        play N frames
//   wait SECONDS    play frames until that much time has passed
//   tap X Y         press and release at screen pixel (X, Y), origin top left:
//                   the pointer goes down on the next frame, up on the one after;
//                   a point off the screen is refused
//   finger-down FINGER X Y / finger-up FINGER X Y
//                   a finger (any number naming it) lands on or lifts off the
//                   screen; the lines before one `frames` all happen before
//                   its first frame, as fingers a phone reports together
//   key NAME        a key goes down on the next frame ("F", "KP_4", "Escape")
//   dump            print the state as one JSON line
//   mark FILE       create FILE (empty) if it is not there
//   wait-for FILE   play no frame until FILE exists (another run made it);
//                   the run stops with an error after waitForSeconds()
// A scripted run touches nothing outside the game: the links it opens are
// recorded ("url" in the dump), and when the game quits, the run ends after
// that frame with a last dump line that carries "quit": true.
// The game adds its own commands with RegisterCommand; each is one function.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

// A bad script line: the message names the line and what is wrong with it.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptRunner {
public:
    using Args = std::vector<std::string>;
    // A handler throws ScriptError (or std::invalid_argument) for bad arguments.
    using Handler = std::function<void(ScriptRunner& runner, const Args& args)>;

    // What an argument must be. Every line of a script is checked against
    // its command's arguments before the first frame plays, so a bad value
    // never stops a run halfway, after earlier lines played and saved.
    enum class Arg {
        Text,    // anything
        Int,     // a whole number in the 32-bit range
        Number,  // a finite number
        Frames,  // a whole number of frames, not negative
        Seconds, // a time, not negative, that fits in the frames a run can play
        KeyName, // a key the runner knows
    };
    static void RegisterCommand(const std::string& name, const std::string& usage,
                                std::vector<Arg> args, Handler handler);
    // A command whose `argCount` arguments are all Text.
    static void RegisterCommand(const std::string& name, const std::string& usage, int argCount,
                                Handler handler);

    // The most frames one command may play.
    static constexpr int kMaxFrames = 2147483647;
    // How long `wait-for` waits by default, in real seconds: the run it
    // waits for has surely failed by then.
    static constexpr int kWaitForSeconds = 120;
    // Adds a top-level field to every dump.
    static void AddDumpSection(const std::string& name, std::function<nlohmann::json()> section);

    // Where the run's lines go (a dump's JSON, one a call). The runner
    // itself uses no C++ streams: they would bring the library's whole
    // locale machinery into the phone's download.
    using Output = std::function<void(const std::string& line)>;
    ScriptRunner(Runtime& runtime, Output out, float deltaSeconds = 1.f / 60.f);
    // A stream gets each line as it comes, flushed.
    template <class Stream>
    requires requires(Stream& stream, const std::string& line) {
        stream << line;
        stream.flush();
    }
    ScriptRunner(Runtime& runtime, Stream& out, float deltaSeconds = 1.f / 60.f)
        : ScriptRunner(
              runtime, [&out](const std::string& line) { (out << line << '\n').flush(); },
              deltaSeconds) {}

    // Checks every line first (unknown commands, wrong argument counts, bad
    // argument values), then runs them in order. Throws ScriptError naming
    // the first bad line.
    void RunText(std::string_view script);

    // What commands use.
    void Frames(int count);
    void Wait(float seconds);
    // The frames `seconds` take at this run's frame time; ScriptError when
    // that is more than kMaxFrames.
    int FramesFor(double seconds) const;
    // Screen pixels with the origin at the top left, as a player sees them.
    // A point off the screen is refused (ScriptError): no finger reaches it.
    void Tap(float x, float y);
    // A finger lands on the screen at (x, y) / lifts off it there. A finger
    // already down cannot land again, nor one not down lift (ScriptError).
    void FingerDown(int finger, float x, float y);
    void FingerUp(int finger, float x, float y);
    // A mouse comes to rest at (x, y) with no button held, as on the desktop.
    void Hover(float x, float y);
    // A press at the first point, moved over `steps` frames to the second
    // and released there on the next frame.
    void Drag(Vector2 from, Vector2 to, int steps = 8);
    // The pointer moves to the point and the wheel turns by `notches`.
    void Wheel(float x, float y, float notches);
    void Dump();
    nlohmann::json State() const;
    // Whether the game quit: no frame plays after the one that asked.
    bool quit() const { return _quit; }
    Runtime& runtime() { return _runtime; }
    float deltaSeconds() const { return _dt; }
    // A run that must never block (a fuzzer's) gives up on `wait-for` sooner.
    void SetWaitForSeconds(int seconds) { _waitForSeconds = seconds; }
    int waitForSeconds() const { return _waitForSeconds; }
    // A run that must stay short (a fuzzer's) plays at most `frames` frames
    // in all: a command that would play more is refused before its first
    // frame. Unbounded unless set.
    void SetFrameBudget(long long frames) { _frameBudget = frames; }

    static int ParseInt(const std::string& text);
    static float ParseFloat(const std::string& text);

private:
    struct Line {
        int number;
        std::string command;
        Args args;
    };
    std::vector<Line> Parse(std::string_view script) const;
    void Check(Arg kind, const std::string& text) const;
    // ScriptError when `count` more frames would pass the frame budget.
    void RequireFrameBudget(long long count) const;

    Runtime& _runtime;
    Output _out;
    float _dt;
    bool _quit = false;
    int _waitForSeconds = kWaitForSeconds;
    long long _frameBudget = std::numeric_limits<long long>::max();
    long long _framesPlayed = 0;
    std::vector<int> _fingers; // the fingers on the screen, by the script's names
};

} // namespace engine
