// engine/device/device.h: what the game asks of the device and the running
// application: the persistent data folder, vibration, the platform and the
// application identifier, opening a URL, quitting, and the target frame rate.
// On the desktop vibration does nothing but count, and a URL is handed to
// xdg-open.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DevicePlatform { Linux, Android, IPhone, Web };

// How a request to open a link went: opened, refused, or waiting for the
// player's next touch (a phone's browser opens a tab only from one).
enum class UrlOpening { Opened, Failed, Waiting };

std::string_view ToString(DevicePlatform platform);

class Device {
public:
    // The folder for the player's files. Unless set (the command line's
    // --data DIR), "$XDG_DATA_HOME/obverse", else "~/.local/share/obverse".
    // Created on first use when missing; a failure to create it is logged once.
    // It is kept absolute and normal (no ".", "..", links or trailing
    // separator), so its parent is its real parent however it was written.
    static std::filesystem::path DataFolder();
    static void SetDataFolder(const std::filesystem::path& folder);

    static void Vibrate();
    static int VibrationCount();

    // Whether the system asks apps for less motion (the phone build reads
    // the browser's prefers-reduced-motion); false where no one says.
    static bool PrefersReducedMotion();
    static void SetPrefersReducedMotion(bool reduced);

    // The languages the player's system asks for, most wanted first, as it
    // writes them ("de_DE.UTF-8", "pt-BR"): on the desktop LC_ALL, then
    // LC_MESSAGES, then LANG (and GNU's LANGUAGE list, where LANG allows
    // it), in the phone build the browser's navigator.languages.
    static std::vector<std::string> SystemLanguages();
    static void SetSystemLanguages(std::vector<std::string> languages);

    static DevicePlatform Platform();
    // The phone build names the phone it runs on (an iPhone or iPad by the
    // browser's user agent); tests pretend to be any platform.
    static void SetPlatform(DevicePlatform platform);
    // Whether the player presses with a finger (a phone, and the phone
    // build) rather than a mouse: what a press is called, a tap or a click.
    static bool TouchFirst() { return Platform() != DevicePlatform::Linux; }

    static std::string ApplicationIdentifier();
    static void SetApplicationIdentifier(std::string identifier);

    // Asks the desktop to open the URL: xdg-open runs with the URL as its one
    // argument (no shell) and is reaped when it exits. A failure to start it
    // is logged. Every URL asked for is recorded in OpenedUrls. `outcome`,
    // when given, hears whether the link opened: at once, or, where the
    // opener waits for the player's next touch, in the frame that learns it.
    static void OpenUrl(const std::string& url, std::function<void(bool opened)> outcome = {});
    // Replaces the launch of xdg-open; an empty function restores it.
    static void SetUrlOpener(std::function<UrlOpening(const std::string&)> opener);
    // An opener that answered Waiting tells here how the oldest waiting
    // link ended.
    static void FinishUrlOpening(bool opened);
    // The launch of xdg-open itself, unrecorded: the desktop backend's opener.
    static UrlOpening OpenWithDesktop(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();

    // The system clipboard's text, for passing level codes on. Until a
    // backend installs the system's (SDL on the desktop, the browser on the
    // web), the clipboard is the process's own.
    static std::string ClipboardText();
    static void SetClipboardText(const std::string& text);
    static void SetClipboard(std::function<std::string()> get,
                             std::function<void(const std::string&)> set);
    // Passes a text and a link on the player's way: the system's share sheet
    // where the backend has one (a phone's browser), else the clipboard, as
    // one line. Returns whether the share sheet took it. Every share is
    // recorded in Shares, newest last.
    struct Shared {
        std::string text;
        std::string url;
        bool sheet = false; // false: it went to the clipboard
    };
    static bool Share(const std::string& title, const std::string& text, const std::string& url);
    // The backend's share sheet: false when it has none to offer now.
    using ShareSheet = std::function<bool(const std::string& title, const std::string& text,
                                          const std::string& url)>;
    static void SetShareSheet(ShareSheet sheet);
    static const std::vector<Shared>& Shares();
    // Where the game is served from, for links that open it (the phone
    // build's page, without its query); empty where it is not served.
    static const std::string& PageAddress();
    static void SetPageAddress(std::string address);

    // Files handed to and taken from the player: on the phone build a
    // download, and a file the player picks on the phone. Without a backend
    // that can (the desktop keeps its files in plain folders), both do
    // nothing and CanExchangeFiles is false.
    using PickedFile = std::function<void(const std::string& name, const std::string& bytes)>;
    struct FileExchange {
        std::function<void(const std::string& name, const std::string& bytes)> offer;
        std::function<void(PickedFile picked)> pick;
    };
    static void SetFileExchange(FileExchange exchange);
    static bool CanExchangeFiles();
    static void OfferFile(const std::string& name, const std::string& bytes);
    // `picked` runs in a later frame when the player picked a file, never
    // when the player gave up.
    static void PickFile(PickedFile picked);

    // Asks the frame loop to end the application after this frame.
    static void Quit();
    // Whether the platform lets a game quit itself: a phone's browser and
    // iOS do not, so there the game offers no way out.
    static bool CanQuit();
    static bool QuitRequested();

    // -1 until the game asks for a rate: the frame loop then runs at its own.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    // Back to the start-up state, except that OpenUrl only records the URL
    // until SetUrlOpener says otherwise: tests never start a browser.
    static void Reset();
};

} // namespace engine
