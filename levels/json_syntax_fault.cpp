/*
 * Turns the place where a JSON reader gave up into a message with line, column and reason. At
 * makes a Token over the text, whose Read picks a scanner by the token's first byte and answers
 * with a Stop; Place then turns the Stop's byte index into a line and column. The scanners share
 * one convention: on failure they fill `bad` and return 0, so a caller must test `bad` before it
 * uses the index. StringEnd and Utf8Sequence also serve callers who only need to measure a string
 * or a sequence.
 */
#include "levels/json_syntax_fault.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>

namespace {

// Where reading stops (a byte index, the text's size for its end) and why.
struct Stop {
    std::size_t at;
    std::string reason;
};

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

bool IsHex(int c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A byte as a message shows it: printable ones as themselves.
std::string Shown(int c) {
    // A space fails the first test, so it is shown as 0x20, as a newline is shown as 0x0A; printed
    // raw, neither could be made out in a message.
    if (c > ' ' && c < 0x7F) return fmt::format("'{}'", static_cast<char>(c));
    return fmt::format("the byte 0x{:02X}", c);
}

// A view of the text and the index where one token starts, which may equal the text's size. It
// copies nothing, so the text must outlive it.
class Token {
public:
    Token(std::string_view text, std::size_t start) : _text(text), _start(start) {}

    // Sorts the token by its first byte. A token that is broken inside gives the Stop of its own
    // scanner; a whole one that merely stands in the wrong place gives its last byte and
    // `expected`.
    Stop Read(std::string_view expected) const {
        const int c = Byte(_start);
        auto found = [&](std::size_t last, std::string_view what) {
            return Stop{last, fmt::format("expected {}, found {}", expected, what)};
        };
        // Has to come first: the end is the value -1, which the casts to char further down would
        // turn into an ordinary byte.
        if (c < 0) return {_text.size(), fmt::format("the text ends where {} should be", expected)};
        // A byte order mark only has meaning at the start of the text; anywhere else 0xEF is
        // reported as a plain byte by the last line.
        if (_start == 0 && c == 0xEF) return ByteOrderMark();
        if (c == 0) return found(_start, "a zero byte");
        if (std::string_view("{}[],:").find(static_cast<char>(c)) != std::string_view::npos)
            return found(_start, Shown(c));
        if (c == 't' || c == 'f' || c == 'n') {
            const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
            // Stops at the first byte that departs from the word: for "fals}" that is the brace at
            // offset 4, while the message still quotes "fals". When the text ends inside the word,
            // Byte gives -1, which matches no letter.
            for (std::size_t i = 1; i < word.size(); ++i)
                if (Byte(_start + i) != word[i]) return {End(_start + i), UnknownWord()};
            return found(_start + word.size() - 1, word);
        }
        if (c == '"') {
            std::optional<Stop> bad;
            const std::size_t last = StringEnd(bad);
            return bad ? *bad : found(last, "a string");
        }
        if (c == '-' || IsDigit(c)) {
            std::optional<Stop> bad;
            const std::size_t last = NumberEnd(bad);
            return bad ? *bad : found(last, "a number");
        }
        return found(_start, Shown(c));
    }

private:
    // The cast to unsigned keeps bytes from 0x80 up positive, so that none of them can be mistaken
    // for the -1 that marks the end.
    int Byte(std::size_t i) const {
        return i < _text.size() ? static_cast<unsigned char>(_text[i]) : -1;
    }
    // Holds a stop at the text's size at most, since Place reads every byte before it.
    std::size_t End(std::size_t i) const { return std::min(i, _text.size()); }

    // The letters that start here, as the word a reader would see.
    std::string UnknownWord() const {
        std::size_t end = _start;
        while (end < _text.size() && std::isalpha(static_cast<unsigned char>(_text[end])))
            ++end;
        return fmt::format("unknown word \"{}\"", _text.substr(_start, end - _start));
    }

    Stop ByteOrderMark() const {
        for (std::size_t i = 1; i < 3; ++i)
            if (Byte(i) != (i == 1 ? 0xBB : 0xBF)) return {End(i), "a byte order mark cut short"};
        return {3, "a byte order mark cut short"}; // not reached: a whole one is skipped
    }

public:
    // The index of the closing quote of the string that starts here, or
    // `bad` with where it goes wrong.
    std::size_t StringEnd(std::optional<Stop>& bad) const {
        const std::string_view ends = "a string that does not end";
        // Starts after the opening quote, which is taken for granted. Each turn either returns or
        // moves `i` past one whole character or escape, so an escaped quote is never taken for the
        // closing one.
        for (std::size_t i = _start + 1;;) {
            const int b = Byte(i);
            if (b < 0) return bad = Stop{_text.size(), std::string(ends)}, 0;
            if (b == '"') return i;
            if (b < 0x20)
                return bad = Stop{i, fmt::format("{} inside a string, where it must be escaped",
                                                 Shown(b))},
                       0;
            if (b == '\\') {
                i = Escape(i, bad);
                if (bad) return 0;
            } else if (b >= 0x80) {
                i = Utf8(i, bad);
                if (bad) return 0;
            } else {
                ++i;
            }
        }
    }

private:
    // Past the escape at `i`.
    std::size_t Escape(std::size_t i, std::optional<Stop>& bad) const {
        const int e = Byte(i + 1);
        if (e < 0) return bad = Stop{_text.size(), "a string that does not end"}, 0;
        if (e != 'u') {
            if (std::string_view("\"\\/bfnrt").find(static_cast<char>(e)) != std::string_view::npos)
                return i + 2;
            return bad = Stop{i + 1, fmt::format("\\{} is not an escape", static_cast<char>(e))}, 0;
        }
        unsigned unit = 0;
        i = CodeUnit(i + 2, unit, bad);
        if (bad) return 0;
        const std::string_view alone = "a lone surrogate: a \\u escape of half a character";
        // A second half may not come first. CodeUnit has already moved past the digits, so i - 1
        // is the last hex digit of the faulty escape.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return bad = Stop{i - 1, std::string(alone)}, 0;
        if (unit < 0xD800 || unit > 0xDBFF) return i;
        // The first half of a character must be followed by its second.
        for (std::size_t k = 0; k < 2; ++k)
            if (Byte(i + k) != "\\u"[k]) return bad = Stop{End(i + k), std::string(alone)}, 0;
        unsigned low = 0;
        i = CodeUnit(i + 2, low, bad);
        if (bad) return 0;
        if (low < 0xDC00 || low > 0xDFFF) return bad = Stop{i - 1, std::string(alone)}, 0;
        return i;
    }

    // The four hex digits from `i`; past them.
    std::size_t CodeUnit(std::size_t i, unsigned& unit, std::optional<Stop>& bad) const {
        for (std::size_t k = 0; k < 4; ++k, ++i) {
            const int h = Byte(i);
            if (!IsHex(h)) return bad = Stop{End(i), "\\u must be followed by four hex digits"}, 0;
            // Setting bit 0x20 makes a letter lower case, so 'B' and 'b' both give 11. Callers
            // pass `unit` as 0, and four digits fill 16 bits at most.
            unit = unit * 16 + static_cast<unsigned>(IsDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10);
        }
        return i;
    }

    // Past the UTF-8 sequence at `i`.
    std::size_t Utf8(std::size_t i, std::optional<Stop>& bad) const {
        std::size_t at = 0;
        // When the fault is at `i` itself the lead byte is wrong and worth showing; further on,
        // the sequence merely broke off, perhaps at a good byte or the end.
        const std::size_t length = JsonSyntaxFault::Utf8Sequence(_text, i, at);
        if (length == 0)
            return bad =
                       Stop{at, at == i ? fmt::format("{} in a string is not UTF-8", Shown(Byte(i)))
                                        : "a string that is not UTF-8"},
                   0;
        return i + length;
    }

    // The index of the number's last byte.
    std::size_t NumberEnd(std::optional<Stop>& bad) const {
        // `i` always stands one past what has been accepted. For "-12.5e+3" it passes the minus,
        // 12, the point, 5, the e, the plus and 3, ending at offset 8, so the answer is 7.
        std::size_t i = _start;
        auto digits = [&](std::string_view what) {
            if (!IsDigit(Byte(i))) return bad = Stop{End(i), std::string(what)}, false;
            while (IsDigit(Byte(i)))
                ++i;
            return true;
        };
        if (Byte(i) == '-') ++i;
        // A leading zero is the whole integer part in JSON, so "01" ends as a number at its 0.
        if (Byte(i) == '0')
            ++i;
        else if (!digits("a minus without digits after it"))
            return 0;
        // The comma steps over the point before the digits are looked for, so "1.x" stops at the
        // x.
        if (Byte(i) == '.' && (++i, !digits("a decimal point without digits after it"))) return 0;
        if (Byte(i) == 'e' || Byte(i) == 'E') {
            ++i;
            if (Byte(i) == '+' || Byte(i) == '-') ++i;
            if (!digits("an exponent without digits")) return 0;
        }
        return i - 1;
    }

    std::string_view _text;
    std::size_t _start;
};

// "line L, column C" of the byte at `at` (1-based).
std::string Place(std::string_view text, std::size_t at) {
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return fmt::format("line {}, column {}", line, at - lineStart + 1);
}

} // namespace

namespace JsonSyntaxFault {

std::size_t StringEnd(std::string_view text, std::size_t at) {
    std::optional<Stop> bad;
    const std::size_t end = Token(text, at).StringEnd(bad);
    return bad ? std::string_view::npos : end;
}

std::size_t Utf8Sequence(std::string_view text, std::size_t at, std::size_t& bad) {
    auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : -1;
    };
    // The lead byte fixes the length and, for four leads, narrows the second byte. 0xE0 and 0xF0
    // raise its lower limit to refuse overlong forms, 0xED lowers the upper one to keep out
    // surrogates, and 0xF4 to stay within U+10FFFF. The sequence E2 82 AC gives 3; E0 80 fails at
    // its second byte, as 0x80 is below 0xA0.
    const int lead = byte(at);
    std::size_t more = 0;
    int low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        bad = at;
        return 0;
    }
    for (std::size_t k = 1; k <= more; ++k) {
        const int b = byte(at + k);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) {
            bad = std::min(at + k, text.size());
            return 0;
        }
    }
    return more + 1;
}

std::string At(std::string_view text, const char* token, std::string_view expected) {
    // `token` must point into `text` or at its end, as the index comes from subtracting the two
    // pointers.
    const Stop stop = Token(text, static_cast<std::size_t>(token - text.data())).Read(expected);
    return fmt::format("{}: not valid JSON ({})", Place(text, stop.at), stop.reason);
}

std::string NumberTooLarge(std::string_view text, const char* token, const char* end) {
    const auto start = static_cast<std::size_t>(token - text.data());
    const auto size = static_cast<std::size_t>(end - token);
    // Points at the number's last byte, as At does for a whole token: 1e999 at the start of a text
    // is placed at column 5.
    return fmt::format("{}: not valid JSON (the number {} is too large)",
                       Place(text, start + size - 1), text.substr(start, size));
}

} // namespace JsonSyntaxFault
