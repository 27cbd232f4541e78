// A number field (digits only, six at most): whatever is typed into it
// (bytes, edit keys), the field holds only what a number field may hold, and
// the number read from it is the text's value when that is a 32-bit decimal,
// else 0. The editor's level field takes every character instead and reads
// only exact level numbers (tests/editor/workspace_test.cpp).
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/services.h"
#include "engine/ui/input_field.h"
#include "support/decimal.h"

namespace {
int Reference(const std::string& text) {
    if (text.empty() || text == "-") return 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-')) return 0;
    errno = 0;
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<int>(v);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Runtime runtime;
    engine::StartServices(runtime);
    auto& field = engine::SceneObject::Create("LevelInput").AddComponent<engine::InputField>();
    field.SetContentType(engine::InputField::ContentType::IntegerNumber);
    field.SetCharacterLimit(6);
    field.Focus();
    // Each byte below 8 is an edit key, the rest typed text, a frame apart.
    std::string typed;
    for (std::size_t i = 0; i < size; ++i) {
        char c = static_cast<char>(data[i]);
        if (data[i] < 8) {
            if (!typed.empty()) engine::Input::QueueText(typed);
            typed.clear();
            engine::Input::QueueKeyDown(data[i] % 2 ? engine::Key::Backspace : engine::Key::Return);
            runtime.RunFrame(1.f / 60);
            field.Focus();
        } else {
            typed += c;
        }
    }
    if (!typed.empty()) engine::Input::QueueText(typed);
    runtime.RunFrame(1.f / 60);

    const std::string& text = field.text();
    if (text.size() > 6) __builtin_trap();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-')) __builtin_trap();
    if (ParseDecimalOrZero(text) != Reference(text)) __builtin_trap();
    // The parser alone, on the raw bytes.
    std::string raw(reinterpret_cast<const char*>(data), size);
    if (ParseDecimalOrZero(raw) != Reference(raw)) __builtin_trap();
    return 0;
}
