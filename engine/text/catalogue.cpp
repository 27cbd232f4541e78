// engine/text/catalogue.cpp: the catalogues read on first use and kept for
// the run; English is read too, as the fallback of every other.
#include "engine/text/catalogue.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <set>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

// assets/text/en.json, built in (cmake/embed_text.cmake).
extern const char* const kEnglishTexts;

namespace {

constexpr std::array<std::string_view, 10> kLanguages{"en",    "de", "fr", "es", "it",
                                                      "pt-BR", "nl", "pl", "ru", "tr"};
// A catalogue is a few kilobytes; a file beyond this is not one.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

using Entries = std::map<std::string, std::string, std::less<>>;

struct State {
    std::filesystem::path folder = "assets/text";
    std::string language{Catalogue::kFallback};
    int revision = 0;
    std::map<std::string, Entries, std::less<>> read;
    std::set<std::string, std::less<>> missingKeys;
};

State& state() {
    static State s;
    return s;
}

Entries Parse(std::string_view bytes, const std::string& name) {
    Entries entries;
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_object()) {
        Log::Error("Text catalogue " + name + " is not a JSON object");
        return entries;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            entries.emplace(key, value.get<std::string>());
        else
            Log::Error("Text catalogue " + name + ": " + key + " is not a text");
    }
    return entries;
}

// The file's bytes, up to the bound (one more tells it is too large); no
// stream classes, which would bring the C++ library's locales into the phone
// build's download.
std::optional<std::string> ReadBounded(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    while (bytes.size() <= kMaxFileBytes) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

Entries ReadFile(std::string_view language) {
    if (language == Catalogue::kFallback) return Parse(kEnglishTexts, "en (built in)");
    const std::filesystem::path path = state().folder / (std::string(language) + ".json");
    const std::optional<std::string> bytes = ReadBounded(path);
    if (!bytes) {
        Log::Error("No text catalogue " + path.string());
        return {};
    }
    if (bytes->size() > kMaxFileBytes) {
        Log::Error("Text catalogue " + path.string() + " is too large");
        return {};
    }
    return Parse(*bytes, path.string());
}

const Entries& EntriesFor(std::string_view language) {
    auto& read = state().read;
    auto found = read.find(language);
    if (found == read.end()) found = read.emplace(std::string(language), ReadFile(language)).first;
    return found->second;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

std::span<const std::string_view> Catalogue::Languages() {
    return kLanguages;
}

std::string Catalogue::Match(std::span<const std::string> wanted) {
    for (const std::string& tag : wanted) {
        // "pt_BR.UTF-8@euro" → "pt-br": the language and region, lower case.
        std::string t = Lower(tag.substr(0, tag.find_first_of(".@")));
        for (char& c : t)
            if (c == '_') c = '-';
        if (t.empty() || t == "c" || t == "posix") continue;
        const std::string base = t.substr(0, t.find('-'));
        for (std::string_view language : kLanguages) {
            const std::string ours = Lower(language);
            // Portuguese is written for Brazil; a Portuguese speaker from
            // elsewhere reads it better than English.
            if (ours == t || ours.substr(0, ours.find('-')) == base) return std::string(language);
        }
    }
    return {};
}

bool Catalogue::Available(std::string_view language) {
    if (language == kFallback) return true;
    std::error_code error;
    return std::filesystem::is_regular_file(state().folder / (std::string(language) + ".json"),
                                            error);
}

void Catalogue::SetFolder(const std::filesystem::path& folder) {
    if (state().folder == folder) return;
    state().folder = folder;
    state().read.clear();
    ++state().revision;
}

void Catalogue::SetLanguage(std::string_view language) {
    if (state().language == language) return;
    state().language = std::string(language);
    ++state().revision;
}

const std::string& Catalogue::Language() {
    return state().language;
}

int Catalogue::Revision() {
    return state().revision;
}

std::string Catalogue::Text(std::string_view key, TextArgs args) {
    return TextIn(state().language, key, args);
}

std::string Catalogue::TextIn(std::string_view language, std::string_view key, TextArgs args) {
    return TextWith(language, key, std::span<const TextArg>(args.begin(), args.size()));
}

std::string Catalogue::TextWith(std::string_view language, std::string_view key,
                                std::span<const TextArg> args) {
    const Entries& own = EntriesFor(language);
    if (auto found = own.find(key); found != own.end())
        return FormatMessage(language, found->second, args);
    const Entries& fallback = EntriesFor(kFallback);
    if (auto found = fallback.find(key); found != fallback.end())
        return FormatMessage(kFallback, found->second, args);
    if (state().missingKeys.emplace(key).second) Log::Error("No text for " + std::string(key));
    return std::string(key);
}

bool Catalogue::Has(std::string_view language, std::string_view key) {
    return EntriesFor(language).contains(key);
}

std::vector<std::pair<std::string, std::string>> Catalogue::EntriesOf(std::string_view language) {
    const Entries entries = ReadFile(language);
    return {entries.begin(), entries.end()};
}

void Catalogue::Reset() {
    State& s = state();
    s.language = std::string(kFallback);
    s.read.clear();
    s.missingKeys.clear();
    ++s.revision;
}

} // namespace engine
