// engine/render/utf8.h: UTF-8 to code points and back, for text layout and
// text input.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Every malformed sequence (a stray continuation byte, a truncated, overlong
// or surrogate encoding, a value above U+10FFFF) becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codepoints);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

} // namespace engine
