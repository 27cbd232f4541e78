// The desktop backend on SDL's offscreen video and dummy sound drivers: the
// window's frames, its input turned the right way up, captures, and sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include <unistd.h>

#include <SDL.h>

#include "engine/audio/audio.h"
#include "engine/audio/clip_synth.h"
#include "engine/compose/draw_list_builder.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/device/screen_capture.h"
#include "engine/input/input.h"
#include "engine/platform/services.h"
#include "engine/render/png.h"
#include "engine/sdl/desktop_window.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_input.h"
#include "engine/testing/software_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render_scene.h"

using namespace engine;

namespace {

void UseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = 0;
    return e;
}

} // namespace

TEST(SdlInput, PositionsBecomeDrawablePixelsFromTheBottomLeft) {
    Runtime rt;
    // A window of 540 x 960 points on a screen of twice the density.
    WindowMetrics m{540, 960, 1080, 1920};
    EXPECT_TRUE(QueueSdlInput(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60), m));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{200.f, 1920.f - 120.f}));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    EXPECT_TRUE(QueueSdlInput(finger, m));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{270.f, 480.f}));

    // The mouse press SDL makes up from a touch is not a second press.
    SDL_Event synthetic = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(QueueSdlInput(synthetic, m));
}

TEST(SdlInput, TheWheelTurnsForOneFrameInEitherDirectionSetting) {
    Runtime rt;
    WindowMetrics m;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2; // away from the user
    EXPECT_TRUE(QueueSdlInput(wheel, m));
    wheel.wheel.y = 1;
    // Reported flipped (the system's "natural" scrolling): +1 is a turn towards the user.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_TRUE(QueueSdlInput(wheel, m));
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), 2.f - 1.f);
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), 0.f);
}

TEST(SdlInput, KeysAndTextReachTheGame) {
    Runtime rt;
    WindowMetrics m;
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    for (Case c : {Case{SDLK_c, Key::C}, Case{SDLK_f, Key::F}, Case{SDLK_7, Key::Alpha7},
                   Case{SDLK_KP_0, Key::Keypad0}, Case{SDLK_KP_4, Key::Keypad4},
                   Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_BACKSPACE, Key::Backspace},
                   Case{SDLK_KP_ENTER, Key::Return}, Case{SDLK_DOWN, Key::Down}})
        EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << KeyName(c.key);
    EXPECT_EQ(KeyFromSdl(SDLK_F1), Key::None);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_f;
    EXPECT_TRUE(QueueSdlInput(key, m));
    key.key.repeat = 1; // held down: not pressed again
    EXPECT_FALSE(QueueSdlInput(key, m));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "é1");
    EXPECT_TRUE(QueueSdlInput(text, m));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_EQ(Input::inputString(), "é1");
}

TEST(SdlInput, ModifiersTravelWithTheKey) {
    Runtime rt;
    WindowMetrics m;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_TAB;
    key.key.keysym.mod = KMOD_LSHIFT;
    EXPECT_TRUE(QueueSdlInput(key, m));
    key.key.keysym.sym = SDLK_z;
    key.key.keysym.mod = KMOD_RCTRL;
    EXPECT_TRUE(QueueSdlInput(key, m));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Tab, KeyModifiers::Shift));
    EXPECT_TRUE(Input::GetKeyDown(Key::Z, KeyModifiers::Ctrl));
    EXPECT_FALSE(Input::GetKeyDown(Key::Tab, KeyModifiers::None));
}

TEST(SdlInput, AGameControllerPlaysAsTheKeysDo) {
    Runtime rt;
    WindowMetrics m;
    struct Case {
        Uint8 button;
        Key key;
        KeyModifiers modifiers;
    };
    for (Case c : {Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left, KeyModifiers::None},
                   Case{SDL_CONTROLLER_BUTTON_A, Key::Return, KeyModifiers::None},
                   Case{SDL_CONTROLLER_BUTTON_B, Key::Escape, KeyModifiers::None},
                   Case{SDL_CONTROLLER_BUTTON_X, Key::U, KeyModifiers::None},
                   Case{SDL_CONTROLLER_BUTTON_Y, Key::H, KeyModifiers::None},
                   Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Tab, KeyModifiers::Shift},
                   Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Tab, KeyModifiers::None},
                   Case{SDL_CONTROLLER_BUTTON_GUIDE, Key::None, KeyModifiers::None}}) {
        const KeyChord chord = KeyFromControllerButton(c.button);
        EXPECT_EQ(chord.key, c.key) << int(c.button);
        EXPECT_EQ(chord.modifiers, c.modifiers) << int(c.button);
    }

    // A push of the stick is one step; it steps again only after resting.
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    stick.caxis.value = -30000;
    EXPECT_TRUE(QueueSdlInput(stick, m));
    stick.caxis.value = -32000; // still pushed: no second step
    EXPECT_FALSE(QueueSdlInput(stick, m));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Up));
    stick.caxis.value = 100;
    EXPECT_FALSE(QueueSdlInput(stick, m));
    stick.caxis.value = 30000;
    EXPECT_TRUE(QueueSdlInput(stick, m));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Down));
    stick.caxis.value = 0;
    QueueSdlInput(stick, m);
}

namespace {

struct Desktop : ::testing::Test {
    Runtime rt;
    render_scene::Art art;
    DesktopWindow window;

    Desktop() { UseHeadlessDrivers(); }
    ~Desktop() override { window.Close(); }
    // The window opened and the services started with it attached, as the
    // game starts on the desktop.
    bool Open() {
        if (!window.Open()) return false;
        StartServices(rt, window);
        return true;
    }
};

} // namespace

TEST_F(Desktop, TheWindowPlaysFramesAtItsDrawableSizeAndPresentsWhatChanged) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    render_scene::MakeCamera(5.f);
    SceneObject& board =
        render_scene::MakeBoard(art, 2, [](int, int, int) { return Quaternion::Identity(); });
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(window.RunFrame());
    EXPECT_EQ(rt.FrameCount(), 3);
    EXPECT_EQ(window.framesPresented(), 1) << "a still board is drawn once";
    EXPECT_GE(window.firstFrameMilliseconds(), 0.0);
    EXPECT_FALSE(window.rendererName().empty());

    // Whatever changes the picture is presented in the frame it happens.
    board.transform().SetLocalPosition({0.5f, 0.f, 0.f});
    ASSERT_TRUE(window.RunFrame());
    EXPECT_EQ(window.framesPresented(), 2) << "the board moved";
    ASSERT_TRUE(window.RunFrame());
    EXPECT_EQ(window.framesPresented(), 2) << "and stays";
    SDL_SetWindowSize(window.nativeWindow(), 500, 900);
    ASSERT_TRUE(window.RunFrame());
    EXPECT_EQ(window.framesPresented(), 3) << "the window was resized";
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(window.nativeWindow());
    SDL_PushEvent(&exposed);
    ASSERT_TRUE(window.RunFrame());
    EXPECT_EQ(window.framesPresented(), 4) << "the window was uncovered";
}

TEST_F(Desktop, AResizedWindowResizesTheScreen) {
    ASSERT_TRUE(Open());
    SDL_SetWindowSize(window.nativeWindow(), 600, 800);
    ASSERT_TRUE(window.RunFrame());
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 800);
}

TEST_F(Desktop, AClickInTheWindowIsAPressWhereThePlayerSawIt) {
    ASSERT_TRUE(Open());
    SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    SDL_PushEvent(&press);
    ASSERT_TRUE(window.RunFrame());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{100.f, 960.f - 200.f}));
}

// Quick clicks, and a mouse that moves on as its button comes up: each
// click lands on the button it was made on, however the events were batched.
TEST_F(Desktop, EveryClickTheWindowReportsReachesItsButton) {
    ASSERT_TRUE(Open());
    auto& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    int clicks[2] = {0, 0};
    SDL_Point at[2];
    for (int i = 0; i < 2; ++i) {
        auto& o = SceneObject::Create(i == 0 ? "Left" : "Right", &canvas);
        auto& rect = o.AddComponent<RectTransform>();
        rect.SetAnchor({i == 0 ? 0.25f : 0.75f, 0.5f});
        rect.sizeDelta = {200.f, 200.f};
        o.AddComponent<Image>();
        o.AddComponent<Button>().onClick.Subscribe([&clicks, i] { ++clicks[i]; });
    }
    ASSERT_TRUE(window.RunFrame()); // places the controls
    for (int i = 0; i < 2; ++i) {
        const Rect r = canvas.children()[i]->GetComponent<RectTransform>()->screenRect();
        // The window counts from the top; this window's pixels are its points.
        at[i] = {static_cast<int>(r.x + r.width / 2),
                 Screen::height() - static_cast<int>(r.y + r.height / 2)};
    }
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    auto motion = [](SDL_Point p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = p.x;
        e.motion.y = p.y;
        return e;
    };

    // Two whole clicks before one frame.
    for (SDL_Point p : at) {
        push(motion(p));
        push(MouseButton(SDL_MOUSEBUTTONDOWN, p.x, p.y));
        push(MouseButton(SDL_MOUSEBUTTONUP, p.x, p.y));
    }
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(window.RunFrame());
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 1);

    // Released on the left as the mouse already heads right.
    push(MouseButton(SDL_MOUSEBUTTONDOWN, at[0].x, at[0].y));
    ASSERT_TRUE(window.RunFrame());
    push(MouseButton(SDL_MOUSEBUTTONUP, at[0].x, at[0].y));
    push(motion(at[1]));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(window.RunFrame());
    EXPECT_EQ(clicks[0], 2);
    EXPECT_EQ(clicks[1], 1);
}

TEST_F(Desktop, ClosingTheWindowOrQuittingEndsTheLoop) {
    ASSERT_TRUE(Open());
    EXPECT_TRUE(window.RunFrame());
    Device::Quit();
    EXPECT_FALSE(window.RunFrame());
    Device::Reset();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.RunFrame());
}

// The game's runtime may outlive its window: once closed, the window is
// detached and a frame of the runtime calls nothing of it.
TEST_F(Desktop, AClosedWindowLeavesTheRuntimeNothingToCall) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(window.RunFrame());
    window.Close();
    EXPECT_EQ(window.AttachedRuntime(), nullptr);
    EXPECT_FALSE(window.RunFrame());
    ScreenCapture::CaptureToPng(
        (std::filesystem::path(OBVERSE_BINARY_DIR) / "closed.png").string());
    rt.RunFrame(1.f / 60.f);
    EXPECT_EQ(window.framesPresented(), 1);
    ScreenCapture::TakePending();
}

TEST_F(Desktop, ACaptureWritesTheFrameAsDrawn) {
    ASSERT_TRUE(Open());
    render_scene::MakeCamera(4.5f);
    render_scene::MakeBoard(art, 3, [](int i, int, int) {
        return i % 2 ? Quaternion::AngleAxis(50.f, {1.f, 0.f, 0.f}) : Quaternion::Identity();
    });
    std::filesystem::path dir = std::filesystem::path(OBVERSE_BINARY_DIR) / "desktop-capture";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "frame.png").string();
    std::filesystem::remove(path);
    ASSERT_TRUE(window.RunFrame());
    // Asked for on a frame that repeats the one on screen, it is drawn all the same.
    ScreenCapture::CaptureToPng(path);
    ASSERT_TRUE(window.RunFrame());
    auto shot = ReadPng(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 540);
    EXPECT_EQ(shot->height, 960);
    // The middle of the board is a tile, not the background.
    const std::uint8_t* centre = &shot->rgba[(480 * 540 + 270) * 4];
    Rgba32 background = ToRgba32(Color::Hex(0x1F2758));
    EXPECT_NE(centre[0], background.r);
    if (window.rendererName() == "software") {
        // The same rasteriser as the headless path: the same picture.
        DrawListBuilder builder;
        DrawList list;
        builder.Build(list);
        SoftwareBackend software(540, 960);
        EXPECT_EQ(*shot, software.Render(list));
    }
}

TEST(DesktopWindowStart, TheEmptyComposeTableIsTheVideoStartsAloneAndTheUsersOwnIsKept) {
    // The programs the game starts (a link's browser) inherit its
    // environment: the empty compose table must not reach them, and a table
    // the player named stays named.
    UseHeadlessDrivers();
    for (const char* own : {static_cast<const char*>(nullptr), "/home/player/.MyCompose"}) {
        if (own)
            setenv("XCOMPOSEFILE", own, 1);
        else
            unsetenv("XCOMPOSEFILE");
        Runtime rt;
        DesktopWindow window;
        ASSERT_TRUE(window.Open());
        const char* after = std::getenv("XCOMPOSEFILE");
        EXPECT_EQ(after ? std::string(after) : std::string(), own ? std::string(own) : "");
        window.Close();
    }
    unsetenv("XCOMPOSEFILE");
}

TEST(SdlAudio, ClipsPlayOnTheDummyDriverAndAreConvertedOnce) {
    UseHeadlessDrivers();
    Runtime rt;
    MixerAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_EQ(audio.driver(), "dummy");
    auto click = ClipSynth::Click();
    Audio::PlayClipAtPoint(click, {}, 0.5f);
    Audio::PlayClipAtPoint(click, {}, 1.f);
    Audio::PlayClipAtPoint(ClipSynth::Success(22050), {}, 1.f);
    EXPECT_EQ(audio.CachedClipCount(), 2u);
    EXPECT_EQ(Audio::Played().size(), 3u);
    audio.Close();
    Audio::PlayClipAtPoint(click, {}, 1.f); // no player: only recorded
    EXPECT_EQ(Audio::Played().size(), 4u);
}

TEST(SdlAudio, WithoutASoundDeviceTheDummyDriverIsUsedWithOneLogLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    Runtime rt;
    LogCapture log;
    Log::SetDebugEnabled(true);
    {
        MixerAudio audio;
        EXPECT_TRUE(audio.Open());
        EXPECT_EQ(audio.driver(), "dummy");
    }
    ASSERT_EQ(log.DebugLines().size(), 1u);
    EXPECT_NE(log.DebugLines()[0].find("dummy"), std::string::npos);
    EXPECT_TRUE(log.ErrorLines().empty());
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST(SdlAudio, AClipIsHeardInBothEarsAtItsVolume) {
    // SDL's disk driver writes what the device would play to a file: the
    // clip, scaled by its volume, the same on the left and the right.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("obverse-disk-audio-" + std::to_string(getpid()));
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "2", 1); // ms a buffer: faster than real time
    Runtime rt;
    auto click = ClipSynth::Click();
    std::span<const float> pcm = click->Samples();
    auto firstSound = [](auto begin, auto end) {
        return std::find_if(begin, end, [](float v) { return v != 0.f; });
    };
    const auto played = firstSound(pcm.begin(), pcm.end()) - pcm.begin();
    auto written = [&] {
        std::ifstream in(file, std::ios::binary);
        std::vector<float> samples;
        for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);)
            samples.push_back(v);
        return samples;
    };
    // Whether the file holds the whole clip: the device plays it from the
    // first buffer after it was asked for, however late a busy machine
    // lets the device's thread write that.
    auto holdsTheClip = [&](const std::vector<float>& out) {
        const auto heard = firstSound(out.begin(), out.end()) - out.begin();
        return heard < static_cast<std::ptrdiff_t>(out.size()) &&
               out.size() / 2 >= static_cast<std::size_t>(heard) / 2 - played + pcm.size();
    };
    {
        MixerAudio audio;
        ASSERT_TRUE(audio.Open());
        ASSERT_EQ(audio.driver(), "disk");
        Audio::PlayClipAtPoint(click, {}, 0.5f);
        // A minute only so that a silent device fails instead of hanging.
        for (int waited = 0; waited < 60000 && !holdsTheClip(written()); waited += 5)
            SDL_Delay(5);
        audio.Close();
    }
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    const std::vector<float> out = written();
    std::filesystem::remove(file);

    const auto heard = firstSound(out.begin(), out.end()) - out.begin();
    ASSERT_EQ(heard % 2, 0) << "a frame starts on the left";
    const std::size_t start = static_cast<std::size_t>(heard) / 2 - played;
    ASSERT_GE(out.size() / 2, start + pcm.size()) << "the whole clip is in the file";
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        ASSERT_FLOAT_EQ(out[2 * (start + i)], 0.5f * pcm[i]) << i;
        ASSERT_FLOAT_EQ(out[2 * (start + i) + 1], 0.5f * pcm[i]) << i;
    }
}
