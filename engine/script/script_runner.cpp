/*
 * Plays a plain-text script against a Runtime, one command a line, and hands the state of the game
 * out as JSON. A script is parsed whole first: every line is matched with the shared command table
 * and its arguments are checked, so a typing error on the last line stops the run before the first
 * command acts. The handlers then run in order; those for the pointer, fingers, wheel and keys
 * mostly just queue input, which waits for a later command to play frames. Frames are played in
 * one place, which counts them against the run's budget and notes when the game asks to quit.
 * Points in scripts count y from the top, while the input queue counts it from the bottom, so each
 * command flips y as it queues.
 */
#include "engine/script/script_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/platform/services.h"
#include "engine/script/finger_reach.h"
#include "engine/storage/preferences.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"

namespace engine {

namespace {

using Arg = ScriptRunner::Arg;

// One row of the command table. The length of args is the number of words the command takes, and
// each entry says how Parse checks the word in that place; usage is quoted when the number is
// wrong.
struct CommandInfo {
    std::string usage;
    std::vector<Arg> args;
    ScriptRunner::Handler handler;
};

std::map<std::string, CommandInfo>& Commands();

#ifndef __EMSCRIPTEN__
void MarkFile(const std::string& path) {
    // The frames hand their saves to the writer thread: the mark says that
    // what this run saved is on disk, so it waits for them first.
    FinishPendingWrites();
    // Append mode creates the file when it is missing and leaves one that is already there as it
    // was; nothing is written to it.
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) throw ScriptError(fmt::format("cannot create {}", path));
    std::fclose(file);
}

// Holds the run, playing no frame, until the file exists, so what the run
// does next never depends on how fast the other run was.
void WaitForFile(const std::string& path, int limitSeconds) {
    using Clock = std::chrono::steady_clock;
    // A steady clock, so a change of the system's time neither shortens nor lengthens the wait.
    const auto giveUp = Clock::now() + std::chrono::seconds(limitSeconds);
    std::error_code error;
    // With an error code the test reports a failed look-up as "not there" instead of throwing, so
    // the wait goes on until the limit. The file is tested before the clock: even with a limit of
    // 0 a file already present is found.
    while (!std::filesystem::exists(path, error)) {
        if (Clock::now() >= giveUp)
            throw ScriptError(fmt::format("{} did not appear within {} s", path, limitSeconds));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
#endif

// Handlers index their arguments without testing the number, because Parse has refused any other
// number. They convert the text a second time, since a parsed line keeps only its words.
void RegisterEngineCommands(std::map<std::string, CommandInfo>& commands) {
    // Each handler meets only arguments its command's checks passed.
    commands["frames"] = {
        "frames N", {Arg::Frames}, [](ScriptRunner& r, const ScriptRunner::Args& a) {
            r.Frames(ScriptRunner::ParseInt(a[0]));
        }};
    commands["wait"] = {
        "wait SECONDS", {Arg::Seconds}, [](ScriptRunner& r, const ScriptRunner::Args& a) {
            r.Wait(ScriptRunner::ParseFloat(a[0]));
        }};
    commands["tap"] = {
        "tap X Y", {Arg::Number, Arg::Number}, [](ScriptRunner& r, const ScriptRunner::Args& a) {
            r.Tap(ScriptRunner::ParseFloat(a[0]), ScriptRunner::ParseFloat(a[1]));
        }};
    // A finger landing and one lifting take the same arguments.
    for (const bool down : {true, false}) {
        const std::string name = down ? "finger-down" : "finger-up";
        // The lambda copies down: it outlives the loop variable.
        commands[name] = {name + " FINGER X Y",
                          {Arg::Int, Arg::Number, Arg::Number},
                          [down](ScriptRunner& r, const ScriptRunner::Args& a) {
                              const int finger = ScriptRunner::ParseInt(a[0]);
                              const float x = ScriptRunner::ParseFloat(a[1]);
                              const float y = ScriptRunner::ParseFloat(a[2]);
                              if (down)
                                  r.FingerDown(finger, x, y);
                              else
                                  r.FingerUp(finger, x, y);
                          }};
    }
    commands["hover"] = {
        "hover X Y", {Arg::Number, Arg::Number}, [](ScriptRunner& r, const ScriptRunner::Args& a) {
            r.Hover(ScriptRunner::ParseFloat(a[0]), ScriptRunner::ParseFloat(a[1]));
        }};
    commands["drag"] = {"drag X1 Y1 X2 Y2",
                        {Arg::Number, Arg::Number, Arg::Number, Arg::Number},
                        [](ScriptRunner& r, const ScriptRunner::Args& a) {
                            r.Drag(
                                {ScriptRunner::ParseFloat(a[0]), ScriptRunner::ParseFloat(a[1])},
                                {ScriptRunner::ParseFloat(a[2]), ScriptRunner::ParseFloat(a[3])});
                        }};
    commands["wheel"] = {"wheel X Y NOTCHES",
                         {Arg::Number, Arg::Number, Arg::Number},
                         [](ScriptRunner& r, const ScriptRunner::Args& a) {
                             r.Wheel(ScriptRunner::ParseFloat(a[0]), ScriptRunner::ParseFloat(a[1]),
                                     ScriptRunner::ParseFloat(a[2]));
                         }};
    // Only the press is queued, with its modifiers; the names that give no key were refused by
    // Check.
    commands["key"] = {"key NAME", {Arg::KeyName}, [](ScriptRunner&, const ScriptRunner::Args& a) {
                           const KeyChord chord = KeyChordFromName(a[0]);
                           Input::QueueKeyDown(chord.key, chord.modifiers);
                       }};
    commands["dump"] = {"dump", {}, [](ScriptRunner& r, const ScriptRunner::Args&) { r.Dump(); }};
#ifndef __EMSCRIPTEN__
    // Runs beside each other on one data folder take turns through files: a
    // page has no other process to wait for, so the phone build has neither.
    commands["mark"] = {"mark FILE", {Arg::Text}, [](ScriptRunner&, const ScriptRunner::Args& a) {
                            MarkFile(a[0]);
                        }};
    commands["wait-for"] = {
        "wait-for FILE", {Arg::Text}, [](ScriptRunner& r, const ScriptRunner::Args& a) {
            // The limit is asked of the runner when the command runs, not when it is registered.
            WaitForFile(a[0], r.waitForSeconds());
        }};
#endif
}

std::map<std::string, CommandInfo>& Commands() {
    // Built on first use, so a registration made during static initialisation still finds the
    // engine's commands in place, and one under the same name replaces the engine's.
    static std::map<std::string, CommandInfo> commands = [] {
        std::map<std::string, CommandInfo> m;
        RegisterEngineCommands(m);
        return m;
    }();
    return commands;
}

// A vector rather than a map: sections are called in the order they were first added.
std::vector<std::pair<std::string, std::function<nlohmann::json()>>>& DumpSections() {
    static std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sections;
    return sections;
}

// Each drawn control's place in the drawing: a later one lies over an
// earlier one.
using DrawOrder = std::unordered_map<const Component*, int>;

// Writes an object before its children, into one flat list. An inactive object returns at once, so
// its whole subtree is left out, active children included. All components of an object add to the
// same entry.
void DumpObject(const SceneObject& o, nlohmann::json& list, const DrawOrder& order) {
    if (!o.activeSelf()) return;
    nlohmann::json entry = {{"path", o.Path()}};
    for (const auto& c : o.components()) {
        c->Dump(entry);
        if (auto it = order.find(c.get()); it != order.end()) entry["order"] = it->second;
    }
    list.push_back(std::move(entry));
    for (const auto& child : o.children())
        DumpObject(*child, list, order);
}

nlohmann::json PreferencesJson() {
    // Starts as an object so that no preferences give {} and not null. The visit below stores each
    // value under its own type, so a number does not turn into text.
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& entry : Preferences::Entries())
        std::visit([&](const auto& v) { prefs[entry.first] = v; }, entry.second);
    return prefs;
}

} // namespace

void ScriptRunner::RegisterCommand(const std::string& name, const std::string& usage,
                                   std::vector<Arg> args, Handler handler) {
    Commands()[name] = {usage, std::move(args), std::move(handler)};
}

void ScriptRunner::RegisterCommand(const std::string& name, const std::string& usage, int argCount,
                                   Handler handler) {
    // An argCount of 2 becomes {Text, Text}: the number of words is checked but not what they say,
    // so the handler has to check that itself. The count must not be negative, as the cast would
    // make it enormous.
    RegisterCommand(name, usage, std::vector<Arg>(static_cast<std::size_t>(argCount), Arg::Text),
                    std::move(handler));
}

void ScriptRunner::AddDumpSection(const std::string& name,
                                  std::function<nlohmann::json()> section) {
    // A name already present gets the new function and keeps its place. State writes the sections
    // after its own keys, so a section called "objects" or "prefs" would replace the built-in one.
    for (auto& [n, s] : DumpSections())
        if (n == name) {
            s = std::move(section);
            return;
        }
    DumpSections().emplace_back(name, std::move(section));
}

ScriptRunner::ScriptRunner(Runtime& runtime, Output out, float deltaSeconds)
    : _runtime(runtime), _out(std::move(out)), _dt(deltaSeconds) {}

int ScriptRunner::ParseInt(const std::string& text) {
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        throw ScriptError("'" + text + "' is not a whole number");
    }
    // stol stops at the first character it cannot use: "12x" gives 12 with used = 2 against a size
    // of 3, and is refused. The range is tested because long may be wider than int; where it is
    // not, stol itself throws.
    if (used != text.size() || value < -2147483648L || value > 2147483647L)
        throw ScriptError("'" + text + "' is not a whole number");
    return static_cast<int>(value);
}

float ScriptRunner::ParseFloat(const std::string& text) {
    std::size_t used = 0;
    float value = 0.f;
    try {
        // Must come before the general handler, which would also catch this type and give the
        // wrong reason. "1e999" ends here.
        value = std::stof(text, &used);
    } catch (const std::out_of_range&) {
        throw ScriptError("'" + text + "' is beyond the range of numbers the runner takes");
    } catch (const std::exception&) {
        throw ScriptError("'" + text + "' is not a number");
    }
    // stof accepts "inf" and "nan", so a finite value is asked for as well as a fully used word.
    if (used != text.size() || !std::isfinite(value))
        throw ScriptError("'" + text + "' is not a number");
    return value;
}

// Throws when the word does not fit its kind and otherwise drops the converted value. It sees one
// word at a time, so the run's total frame budget is left to Frames.
void ScriptRunner::Check(Arg kind, const std::string& text) const {
    switch (kind) {
    case Arg::Text:
        return;
    case Arg::Int:
        (void)ParseInt(text);
        return;
    case Arg::Number:
        (void)ParseFloat(text);
        return;
    case Arg::Frames:
        if (ParseInt(text) < 0) throw ScriptError("N must not be negative");
        return;
    case Arg::Seconds: {
        // FramesFor is called just for its refusal, so a wait too long for one command fails while
        // parsing.
        const float seconds = ParseFloat(text);
        if (seconds < 0.f) throw ScriptError("SECONDS must not be negative");
        (void)FramesFor(seconds);
        return;
    }
    case Arg::KeyName:
        if (KeyChordFromName(text).key == Key::None)
            throw ScriptError("unknown key '" + text + "'");
        return;
    }
}

namespace {

// The words of a line, split at white space as a shell splits them.
std::vector<std::string> Words(std::string_view text) {
    // The carriage return counts as space, so scripts with Windows line ends read the same. There
    // is no quoting: an argument, such as a file path, cannot contain a space.
    constexpr std::string_view space = " \t\r\v\f";
    std::vector<std::string> words;
    for (std::size_t at = text.find_first_not_of(space); at != std::string_view::npos;) {
        // The last word may have no space after it; the search then gives npos, which min turns
        // into the text's length, and the next search from there ends the loop.
        const std::size_t end = std::min(text.find_first_of(space, at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = text.find_first_not_of(space, end);
    }
    return words;
}

} // namespace

std::vector<ScriptRunner::Line> ScriptRunner::Parse(std::string_view script) const {
    std::vector<Line> lines;
    int number = 0;
    for (std::size_t start = 0; start < script.size();) {
        // A last line without a newline ends at the script's length, and start then moves one past
        // it, which ends the loop.
        const std::size_t newline = std::min(script.find('\n', start), script.size());
        std::string_view text = script.substr(start, newline - start);
        start = newline + 1;
        // Counted before blank and comment lines are skipped, so the numbers in errors match the
        // script as an editor shows it, from 1.
        ++number;
        // A # starts a comment even inside a word: "mark a#b" names the file "a".
        if (auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        std::vector<std::string> words = Words(text);
        if (words.empty()) continue;
        Line line{number, std::move(words.front()), {}};
        line.args.assign(std::make_move_iterator(words.begin() + 1),
                         std::make_move_iterator(words.end()));
        auto it = Commands().find(line.command);
        if (it == Commands().end())
            throw ScriptError(fmt::format("line {}: unknown command '{}'", number, line.command));
        const auto& kinds = it->second.args;
        if (line.args.size() != kinds.size())
            throw ScriptError(fmt::format("line {}: '{}' takes {} argument{} (usage: {})", number,
                                          line.command, kinds.size(), kinds.size() == 1 ? "" : "s",
                                          it->second.usage));
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            try {
                Check(kinds[i], line.args[i]);
            } catch (const ScriptError& e) {
                throw ScriptError(fmt::format("line {}: {}: {}", number, line.command, e.what()));
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void ScriptRunner::RunText(std::string_view script) {
    for (const Line& line : Parse(script)) {
        // The game has quit: the rest of the script has nothing to play on.
        if (_quit) return;
        // Parse found this name, so at does not throw here. Other kinds of exception than the two
        // below leave without a line number.
        const CommandInfo& info = Commands().at(line.command);
        try {
            info.handler(*this, line.args);
        } catch (const ScriptError& e) {
            throw ScriptError(fmt::format("line {}: {}: {}", line.number, line.command, e.what()));
        } catch (const std::invalid_argument& e) {
            throw ScriptError(fmt::format("line {}: {}: {}", line.number, line.command, e.what()));
        }
    }
}

void ScriptRunner::RequireFrameBudget(long long count) const {
    // Compared with what is left instead of adding to what was played, so a huge count cannot
    // overflow the sum. With a budget of 1000 and 990 played, 10 pass and 11 are refused.
    if (count > _frameBudget - _framesPlayed)
        throw ScriptError(fmt::format("the run may play {} frames in all", _frameBudget));
}

void ScriptRunner::Frames(int count) {
    // The whole count is checked first, so a refused command plays none of its frames.
    RequireFrameBudget(count);
    for (int i = 0; i < count && !_quit; ++i) {
        _runtime.RunFrame(_dt);
        ++_framesPlayed;
        if (Device::QuitRequested()) {
            // The run ends with the frame that asked for it, and its last
            // line says so.
            _quit = true;
            nlohmann::json state = State();
            state["quit"] = true;
            _out(state.dump());
        }
    }
}

int ScriptRunner::FramesFor(double seconds) const {
    // The small allowance absorbs rounding in the division: a quotient of 5.00001 gives 5 frames
    // and not 6, while 5.3 still rounds up to 6.
    const double frames = std::ceil(seconds / _dt - 1e-4);
    // Written as a negation so that NaN is refused too, as 0 s at 0 s a frame would give; the cast
    // to int below needs a number in range.
    if (!(frames <= kMaxFrames))
        throw ScriptError(fmt::format("{:g} s at {:g} s a frame is more than the {} frames one "
                                      "command may play",
                                      seconds, _dt, kMaxFrames));
    return frames > 0 ? static_cast<int>(frames) : 0;
}

void ScriptRunner::Wait(float seconds) {
    Frames(FramesFor(seconds));
}

void ScriptRunner::Tap(float x, float y) {
    RequireOnScreen({x, y}, fmt::format("the point ({:g}, {:g})", x, y));
    Vector2 p{x, static_cast<float>(Screen::height()) - y};
    // The three events are queued in this order and no frame is played, so a script needs a later
    // frames or wait before the game reacts. On a screen 1000 pixels high, y = 100 becomes 900.
    Input::QueuePointerMove(p);
    Input::QueuePointerDown(p);
    Input::QueuePointerUp(p);
}

void ScriptRunner::FingerDown(int finger, float x, float y) {
    RequireOnScreen({x, y}, fmt::format("the point ({:g}, {:g})", x, y));
    if (std::find(_fingers.begin(), _fingers.end(), finger) != _fingers.end())
        throw ScriptError(fmt::format("finger {} is already down", finger));
    // Recorded only after both checks, so a refused landing does not leave the finger marked as
    // down.
    _fingers.push_back(finger);
    Input::QueueTouchBegan(finger, {x, static_cast<float>(Screen::height()) - y});
}

void ScriptRunner::FingerUp(int finger, float x, float y) {
    RequireOnScreen({x, y}, fmt::format("the point ({:g}, {:g})", x, y));
    // erase returns how many entries it removed; 0 means this finger never landed or was already
    // lifted. It may lift at another point than where it landed.
    if (std::erase(_fingers, finger) == 0)
        throw ScriptError(fmt::format("finger {} is not down", finger));
    Input::QueueTouchEnded(finger, {x, static_cast<float>(Screen::height()) - y});
}

void ScriptRunner::Hover(float x, float y) {
    RequireOnScreen({x, y}, fmt::format("the point ({:g}, {:g})", x, y));
    Input::QueueHover({x, static_cast<float>(Screen::height()) - y});
}

void ScriptRunner::Drag(Vector2 from, Vector2 to, int steps) {
    RequireOnScreen(from, fmt::format("the point ({:g}, {:g})", from.x, from.y));
    RequireOnScreen(to, fmt::format("the point ({:g}, {:g})", to.x, to.y));
    // Refused whole rather than with the pointer left down halfway.
    RequireFrameBudget(1LL + steps);
    const float h = static_cast<float>(Screen::height());
    Input::QueuePointerMove({from.x, h - from.y});
    Input::QueuePointerDown({from.x, h - from.y});
    // The press gets a frame of its own, before the pointer starts to move.
    Frames(1);
    // Each step is a move and a frame: from x = 100 to 300 in 4 steps the pointer goes to 150,
    // 200, 250 and 300. With the press that makes 1 + steps frames, the number checked above. If
    // the game quits on the way, Frames plays nothing more.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Input::QueuePointerMove({from.x + (to.x - from.x) * t, h - (from.y + (to.y - from.y) * t)});
        Frames(1);
    }
    // Queued after the last frame, so the release waits for the next command that plays one.
    Input::QueuePointerUp({to.x, h - to.y});
}

void ScriptRunner::Wheel(float x, float y, float notches) {
    RequireOnScreen({x, y}, fmt::format("the point ({:g}, {:g})", x, y));
    // The move goes in ahead of the scroll, so the pointer is at the point when the notches
    // arrive.
    Input::QueuePointerMove({x, static_cast<float>(Screen::height()) - y});
    Input::QueueScroll(notches);
}

nlohmann::json ScriptRunner::State() const {
    // Where things are as the next frame draws them, whether or not a
    // headless run draws it.
    LayoutGroup::ArrangeAll();
    nlohmann::json state;
    state["frame"] = _runtime.FrameCount();
    state["time"] = _runtime.Time();
    state["scene"] = _runtime.ActiveSceneName();
    DrawOrder order;
    // The map's size before each insertion is the next place: 0, 1, 2 and so on. The keys are
    // Component pointers, which lets DumpObject look up any component and add "order" to those
    // that are drawn.
    for (const Graphic* g : EventSystem::GraphicsInDrawOrder())
        order.emplace(g, static_cast<int>(order.size()));
    // An array from the start, so a scene without active objects gives [] and not null.
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& root : _runtime.roots())
        DumpObject(*root, objects, order);
    state["objects"] = std::move(objects);
    state["prefs"] = PreferencesJson();
    state["url"] = Device::OpenedUrls();
    for (const auto& [name, section] : DumpSections())
        state[name] = section();
    return state;
}

void ScriptRunner::Dump() {
    // Without an indent the JSON has no line breaks, so each state goes out as a single line.
    _out(State().dump());
}

} // namespace engine
