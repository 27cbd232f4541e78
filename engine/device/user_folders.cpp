/*
 * Finds the folder for the player's pictures by trying the environment, then the desktop's
 * settings file, then the usual name under the home folder. UserDirsEntry works on text alone,
 * with Quoted to unwrap a value and Expanded to turn it into a path; PicturesFolder feeds it the
 * file's text and puts each candidate through UsableFolder. A source that is malformed or names an
 * unusable folder falls through to the next, without an error line.
 */
#include "engine/device/user_folders.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The value of a KEY="..." line: what lies between the quotes, with the
// shell's backslash escapes taken.
std::optional<std::string> Quoted(std::string_view value) {
    // The size is tested first because an empty view has no front or back, and a lone quote would
    // otherwise pass as both ends.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Skips the backslash and takes the next character as it stands, so \" gives a plain
        // quote. A backslash at the very end has nothing to escape and is kept.
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

// $HOME counts only as a whole first component: with home /home/u, "$HOME/Pics" gives
// /home/u/Pics, while "$HOMEPics" is refused. Other relative values are refused too, as they would
// depend on the working directory.
std::optional<fs::path> Expanded(const std::string& value, const fs::path& home) {
    constexpr std::string_view kHome = "$HOME";
    if (value.rfind(kHome, 0) == 0) {
        const std::string rest = value.substr(kHome.size());
        if (rest.empty()) return home;
        if (rest.front() != '/') return std::nullopt;
        // The leading slash is cut off because joining an absolute path would replace home instead
        // of extending it.
        return (home / rest.substr(1)).lexically_normal();
    }
    if (!value.empty() && value.front() == '/') return fs::path(value).lexically_normal();
    return std::nullopt;
}

// The settings file's text, or "" when it is missing or not a regular file
// (a FIFO there is never waited on). They are a few lines; anything past
// 64 KiB is not them.
[[maybe_unused]] std::string ReadSettings(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st;
    std::string text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        text.resize(64 * 1024);
        std::size_t got = 0;
        while (got < text.size()) {
            // read may return less than asked, so it is repeated until the end of the file or a
            // full buffer. An error other than an interruption stops the loop and keeps what was
            // read before it.
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    ::close(fd);
    return text;
}

// equivalent compares the folders themselves, not their spelling, so a link that leads to home is
// refused like home itself.
[[maybe_unused]] bool UsableFolder(const std::optional<fs::path>& folder, const fs::path& home) {
    std::error_code error;
    return folder && fs::is_directory(*folder, error) && !fs::equivalent(*folder, home, error);
}

} // namespace

std::optional<fs::path> UserDirsEntry(std::string_view text, std::string_view key,
                                      const fs::path& home) {
    std::optional<fs::path> found;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Moved on before the checks, so that a continue cannot repeat the line. On the last line
        // end is the text's size, so start passes it and the loop stops.
        start = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        // The line must be longer than the key for the character after it to exist. Requiring '='
        // there keeps the key from matching a longer name that begins with it.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key ||
            line[key.size()] != '=')
            continue;
        // A later line replaces the result only when it parses; a malformed one leaves the earlier
        // path standing.
        if (auto value = Quoted(line.substr(key.size() + 1)))
            if (auto path = Expanded(*value, home)) found = path;
    }
    return found;
}

std::optional<fs::path> PicturesFolder() {
#if defined(__EMSCRIPTEN__)
    // A page has no folders of the player's: its pictures are downloads.
    return std::nullopt;
#else
    const char* homeText = std::getenv("HOME");
    if (!homeText || !*homeText) return std::nullopt;
    const fs::path home(homeText);
    if (const char* set = std::getenv("XDG_PICTURES_DIR"); set && *set) {
        const std::optional<fs::path> folder = Expanded(set, home);
        if (UsableFolder(folder, home)) return folder;
    }
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base
    // directory rules say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path settings = (config && *config && fs::path(config).is_absolute())
                                  ? fs::path(config) / "user-dirs.dirs"
                                  : home / ".config" / "user-dirs.dirs";
    const std::optional<fs::path> named =
        UserDirsEntry(ReadSettings(settings), "XDG_PICTURES_DIR", home);
    if (UsableFolder(named, home)) return named;
    const std::optional<fs::path> usual = home / "Pictures";
    if (UsableFolder(usual, home)) return usual;
    return std::nullopt;
#endif
}

} // namespace engine
