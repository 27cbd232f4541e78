// levels/json_syntax_fault.h: why a text is not JSON, worded from the place
// where a one-pass reader had to stop. The reader knows what it expected
// there; this looks at the one token that stands there instead and says
// where, to the byte, reading cannot go on and why:
//
//   line 3, column 17: not valid JSON (expected ',' or '}', found a string)
//   line 1, column 29: not valid JSON (unknown word "fals")
//
// The place is the byte where a token goes wrong, or the last byte of a
// whole token that cannot stand there, or one past the text's end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace JsonSyntaxFault {

// `token` is where the token that the reader could not take starts (the
// text's end when it ran out); `expected` names what could stand there
// ("a value", "',' or ']'").
std::string At(std::string_view text, const char* token, std::string_view expected);

// The number from `token` to `end`, whole JSON but too large for a double.
std::string NumberTooLarge(std::string_view text, const char* token, const char* end);

// The index of the closing quote of the JSON string whose opening quote is
// at `at`, or npos when it is not a whole, valid string. Nothing is copied.
std::size_t StringEnd(std::string_view text, std::size_t at);

// The length of the well-formed UTF-8 sequence (RFC 3629) that starts at
// `at`, or 0 with `bad` at the first byte that cannot be in it (the text's
// size when the text ends first).
std::size_t Utf8Sequence(std::string_view text, std::size_t at, std::size_t& bad);

} // namespace JsonSyntaxFault
