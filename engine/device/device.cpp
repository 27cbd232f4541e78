/*
 * Keeps the device-facing settings and requests of the game in one process-wide State, and passes
 * requests on to hooks that can be installed at run time. Without a hook, a URL goes to xdg-open,
 * clipboard text stays in a string, a share lands on the clipboard, and a file exchange does
 * nothing. URL openings and shares are also recorded, so they can be read back later. No lock
 * guards the state; the one thread started here touches only the process id it was given.
 */
#include "engine/device/device.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fmt/format.h>
#include <optional>
#include <system_error>

#if !defined(__EMSCRIPTEN__)
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
extern char** environ;
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr DevicePlatform kNativePlatform =
#if defined(__EMSCRIPTEN__)
    DevicePlatform::Web;
#elif defined(__ANDROID__)
    DevicePlatform::Android;
#else
    DevicePlatform::Linux;
#endif

// Everything Device remembers. Reset replaces the whole struct, so a field's initializer here is
// also its value after a reset, except for urlOpener, which Reset then fills.
struct State {
    fs::path dataFolder; // empty: the default, found on first use
    bool dataFolderReady = false;
    int vibrations = 0;
    bool prefersReducedMotion = false;
    std::optional<std::vector<std::string>> systemLanguages; // unset: read from the environment
    DevicePlatform platform = kNativePlatform;
    std::string applicationIdentifier = "com.obverse.game";
    std::function<UrlOpening(const std::string&)> urlOpener;
    // Callbacks of openings that answered Waiting, oldest first; an empty callback takes a place
    // too, so that later answers still meet their own request.
    std::deque<std::function<void(bool)>> waitingOutcomes;
    Device::FileExchange fileExchange;
    std::vector<std::string> openedUrls;
    std::string clipboard;
    std::function<std::string()> getClipboard;
    std::function<void(const std::string&)> setClipboard;
    Device::ShareSheet shareSheet;
    std::vector<Device::Shared> shares;
    std::string pageAddress;
    bool quitRequested = false;
    int targetFrameRate = -1;
};

// Built on the first call, so static initializers in other files can already use Device.
State& S() {
    static State state;
    return state;
}

fs::path DefaultDataFolder() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory
    // rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "obverse";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "obverse";
    return fs::current_path() / "obverse-data";
}

// One spelling of the folder, whatever was written: absolute, without "."
// or "..", links resolved as far as the path exists, no trailing separator.
// Otherwise "DIR/" would be its own parent, and files meant to sit beside
// the data folder would land inside it.
fs::path NormalFolder(const fs::path& folder) {
    // weakly_canonical accepts a path whose last parts do not exist yet. When it fails, the path
    // is made absolute without resolving links, and if that fails too it is only tidied as text.
    std::error_code error;
    fs::path normal = fs::weakly_canonical(folder, error);
    if (error) normal = fs::absolute(folder, error).lexically_normal();
    if (error) normal = folder.lexically_normal();
    // "/data/game/" has an empty filename, so its parent "/data/game" is taken. The root "/" has
    // no relative part and is left alone, which also ends the loop there.
    while (normal.has_relative_path() && normal.filename().empty())
        normal = normal.parent_path();
    return normal;
}

UrlOpening LaunchXdgOpen(const std::string& url) {
#if defined(__EMSCRIPTEN__)
    Log::Error(fmt::format("Device: cannot open {} (no URL opener on this platform)", url));
    return UrlOpening::Failed;
#else
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with no signal blocked and default handlers, whatever
    // the game's own threads set up.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // Without these flags the spawn would ignore the mask and the default set prepared above.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv needs writable characters, hence the local copies. The URL travels as one argument and
    // no shell parses it.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (error != 0) {
        Log::Error(fmt::format("Device: cannot open {} (xdg-open: {})", url, std::strerror(error)));
        return UrlOpening::Failed;
    }
    // xdg-open may wait for the browser it starts, so the frame loop must not:
    // a thread of its own waits for it and reaps it.
    std::thread([pid] {
        int status = 0;
        // A signal may interrupt the wait; giving up then would leave the finished child as a
        // zombie.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // Opened means only that xdg-open was started; its exit status is read by the thread and
    // dropped.
    return UrlOpening::Opened;
#endif
}

} // namespace

std::string_view ToString(DevicePlatform platform) {
    switch (platform) {
    case DevicePlatform::Linux:
        return "Linux";
    case DevicePlatform::Android:
        return "Android";
    case DevicePlatform::IPhone:
        return "IPhone";
    case DevicePlatform::Web:
        return "Web";
    }
    return "Unknown";
}

fs::path Device::DataFolder() {
    auto& state = S();
    if (state.dataFolder.empty()) state.dataFolder = NormalFolder(DefaultDataFolder());
    if (!state.dataFolderReady) {
        // Set before the attempt, so a folder that cannot be created is logged once and not
        // retried on each call; the path is returned either way. SetDataFolder clears the flag and
        // so allows another try.
        state.dataFolderReady = true;
        std::error_code error;
        fs::create_directories(state.dataFolder, error);
        if (error)
            Log::Error(fmt::format("Device: cannot create the data folder {} ({})",
                                   state.dataFolder.string(), error.message()));
    }
    return state.dataFolder;
}

void Device::SetDataFolder(const fs::path& folder) {
    auto& state = S();
    // An empty path is stored as it is, because DataFolder takes it as the request to find the
    // default again. No folder is created until DataFolder is next called.
    state.dataFolder = folder.empty() ? folder : NormalFolder(folder);
    state.dataFolderReady = false;
}

void Device::Vibrate() {
    ++S().vibrations;
}

int Device::VibrationCount() {
    return S().vibrations;
}

bool Device::PrefersReducedMotion() {
    return S().prefersReducedMotion;
}

void Device::SetPrefersReducedMotion(bool reduced) {
    S().prefersReducedMotion = reduced;
}

std::vector<std::string> Device::SystemLanguages() {
    // A list that was set wins even when it is empty; only an unset one leads to the environment.
    if (S().systemLanguages) return *S().systemLanguages;
    std::vector<std::string> languages;
    const auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    // The C library's order: LC_ALL overrides LC_MESSAGES, which overrides
    // LANG; GNU's LANGUAGE list comes first unless the locale is plain C.
    std::string locale = env("LC_ALL");
    if (locale.empty()) locale = env("LC_MESSAGES");
    if (locale.empty()) locale = env("LANG");
    const bool plain = locale.empty() || locale == "C" || locale == "POSIX";
    if (!plain) {
        const std::string list = env("LANGUAGE");
        std::size_t start = 0;
        while (start < list.size()) {
            // With "de::en" the ends are 2, 3 and 6: "de" is taken, the empty entry at 3 is
            // skipped, and "en" runs to the end of the list, where find returns npos and min turns
            // it into the size.
            const std::size_t end = std::min(list.find(':', start), list.size());
            if (end > start) languages.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    // The locale follows the LANGUAGE entries as the last choice, unchanged, so "de_DE.UTF-8"
    // keeps its suffix and "C" is listed too. The result is empty only when all three locale
    // variables are unset or empty.
    if (!locale.empty()) languages.push_back(locale);
    return languages;
}

void Device::SetSystemLanguages(std::vector<std::string> languages) {
    S().systemLanguages = std::move(languages);
}

bool Device::CanQuit() {
    const DevicePlatform platform = Platform();
    return platform != DevicePlatform::Web && platform != DevicePlatform::IPhone;
}

DevicePlatform Device::Platform() {
    return S().platform;
}

void Device::SetPlatform(DevicePlatform platform) {
    S().platform = platform;
}

std::string Device::ApplicationIdentifier() {
    return S().applicationIdentifier;
}

void Device::SetApplicationIdentifier(std::string identifier) {
    S().applicationIdentifier = std::move(identifier);
}

// The URL is recorded before the attempt, so failed openings are listed too. The outcome is called
// before this returns, unless the opener answers Waiting; then it is kept for FinishUrlOpening.
void Device::OpenUrl(const std::string& url, std::function<void(bool)> outcome) {
    auto& state = S();
    state.openedUrls.push_back(url);
    const UrlOpening opening = state.urlOpener ? state.urlOpener(url) : LaunchXdgOpen(url);
    if (opening == UrlOpening::Waiting) {
        state.waitingOutcomes.push_back(std::move(outcome));
        return;
    }
    if (outcome) outcome(opening == UrlOpening::Opened);
}

void Device::SetUrlOpener(std::function<UrlOpening(const std::string&)> opener) {
    S().urlOpener = std::move(opener);
}

// Answers the oldest waiting opening, so answers must arrive in the order of the requests; one
// with nothing waiting is ignored.
void Device::FinishUrlOpening(bool opened) {
    auto& waiting = S().waitingOutcomes;
    if (waiting.empty()) return;
    // Taken out of the queue before it is called, so a callback that opens another URL or finishes
    // one finds the queue already up to date.
    std::function<void(bool)> outcome = std::move(waiting.front());
    waiting.pop_front();
    if (outcome) outcome(opened);
}

// Goes past the installed opener and the record of opened URLs, so an opener can itself call this
// without recursing.
UrlOpening Device::OpenWithDesktop(const std::string& url) {
    return LaunchXdgOpen(url);
}

std::string Device::ClipboardText() {
    return S().getClipboard ? S().getClipboard() : S().clipboard;
}

void Device::SetClipboardText(const std::string& text) {
    if (S().setClipboard)
        S().setClipboard(text);
    else
        S().clipboard = text;
}

// Each half falls back to the stored string by itself, so installing only one would make reads and
// writes go to different places. Two empty functions bring the string back.
void Device::SetClipboard(std::function<std::string()> get,
                          std::function<void(const std::string&)> set) {
    S().getClipboard = std::move(get);
    S().setClipboard = std::move(set);
}

bool Device::Share(const std::string& title, const std::string& text, const std::string& url) {
    // A missing sheet and one that returns false are treated alike: the text goes to the
    // clipboard, followed by a space and the URL if there is one. The title reaches only the
    // sheet.
    const bool sheet = S().shareSheet && S().shareSheet(title, text, url);
    if (!sheet) SetClipboardText(url.empty() ? text : text + " " + url);
    S().shares.push_back({text, url, sheet});
    return sheet;
}

void Device::SetShareSheet(ShareSheet sheet) {
    S().shareSheet = std::move(sheet);
}

const std::vector<Device::Shared>& Device::Shares() {
    return S().shares;
}

const std::string& Device::PageAddress() {
    return S().pageAddress;
}

void Device::SetPageAddress(std::string address) {
    S().pageAddress = std::move(address);
}

const std::vector<std::string>& Device::OpenedUrls() {
    return S().openedUrls;
}

// Only raises a flag, which stays up until Reset; the caller carries on after this returns.
void Device::Quit() {
    S().quitRequested = true;
}

bool Device::QuitRequested() {
    return S().quitRequested;
}

void Device::SetTargetFrameRate(int framesPerSecond) {
    S().targetFrameRate = framesPerSecond;
}

int Device::TargetFrameRate() {
    return S().targetFrameRate;
}

void Device::SetFileExchange(FileExchange exchange) {
    S().fileExchange = std::move(exchange);
}

// Both halves must be installed for a yes, though OfferFile and PickFile each check only their
// own. Without a pick hook, PickFile drops its callback uncalled.
bool Device::CanExchangeFiles() {
    const auto& exchange = S().fileExchange;
    return exchange.offer && exchange.pick;
}

void Device::OfferFile(const std::string& name, const std::string& bytes) {
    if (S().fileExchange.offer) S().fileExchange.offer(name, bytes);
}

void Device::PickFile(PickedFile picked) {
    if (S().fileExchange.pick) S().fileExchange.pick(std::move(picked));
}

void Device::Reset() {
    // Callbacks still waiting for a URL outcome are destroyed here without being called, and
    // installed hooks go with them.
    S() = State{};
    // Tests record URLs; they never start a browser.
    S().urlOpener = [](const std::string&) { return UrlOpening::Opened; };
}

} // namespace engine
