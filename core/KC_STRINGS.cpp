// String helpers: splitting, replacing, narrow/wide conversion and locale-free number reading.
#include "core/KC_STRINGS.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Takes text apart and converts it with free functions that share no state. Splitting rests on
// fSplitInto: fSplit wraps it, and fReadInts and fReadFloats cut their text at blanks with it
// before each part goes to fParseInt or fParseDouble. fParseDouble builds on std::from_chars and
// adds what that lacks: leading white space, a plus sign, the 0x prefix and a result for numbers
// out of range. Of the wide conversions, fToNarrow and fToWide map one character to one byte,
// while fUtf8ToWide and fWideToUtf8 go through code points.
bool fIsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The -1 lets callers use this as the test for a digit as well as for its value.
int fHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decimal magnitude of an unsigned decimal number text that from_chars found out of range:
// positive means it overflowed, otherwise it underflowed.
long fDecimalMagnitude(const char* p, const char* end) {
    // Counts the place of the first nonzero digit relative to the decimal point, then adds the
    // exponent: 1e400 gives 1 + 400 = 401, and 0.001e-400 gives -2 - 400 = -402.
    long magnitude = 0;
    bool significant = false;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        significant = significant || *p != '0';
        if (significant) ++magnitude;
    }
    if (p < end && *p == '.') {
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
            if (significant) continue;
            if (*p != '0')
                significant = true;
            else
                --magnitude;
        }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        // The digit count is bounded by the text's length, so a halved exponent cannot overflow.
        constexpr long kLimit = std::numeric_limits<long>::max() / 2;
        magnitude += std::clamp(std::strtol(p + 1, nullptr, 10), -kLimit, kLimit);
    }
    return magnitude;
}

} // namespace

int fCountSpaces(std::string_view text) {
    int count = 0;
    for (char c : text)
        if (c == ' ') ++count;
    return count;
}

// The text is taken by value because fSplitInto eats it up from the front.
std::vector<std::string> fSplit(std::string text, char separator, bool drop) {
    std::vector<std::string> parts;
    fSplitInto(text, separator, parts, drop);
    return parts;
}

void fSplitInto(std::string& text, char separator, std::vector<std::string>& out, bool drop) {
    while (!text.empty()) {
        const size_t at = text.find(separator);
        // The last part is copied out but left in text. With drop set, "a,b" gives "a" and "b" and
        // leaves "b", while "a,b," gives the same parts and leaves text empty.
        if (at == std::string::npos) {
            out.push_back(text);
            return;
        }
        out.push_back(text.substr(0, drop ? at : at + 1));
        text.erase(0, at + 1);
    }
}

void fReplaceAll(std::string& text, std::string_view search, std::string_view replacement) {
    if (search.empty()) return;
    size_t at = 0;
    while ((at = text.find(search, at)) != std::string::npos) {
        text.replace(at, search.size(), replacement);
        // Stepping over the inserted text keeps the loop finite when the replacement contains the
        // search text, as in "a" to "aa".
        at += replacement.size();
    }
}

void fToForwardSlashes(std::string& text) {
    fReplaceAll(text, "\\", "/");
}

std::string fToNarrow(std::wstring_view text) {
    std::string narrow(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        narrow[i] = static_cast<char>(static_cast<uint32_t>(text[i]) & 0xFF);
    return narrow;
}

// The int8_t step carries the sign and the uint16_t step stops it at 16 bits, so 0xE9 becomes
// 0xFFE9 even where wchar_t has 32 bits. fToNarrow masks that back to 0xE9.
std::wstring fToWide(std::string_view text) {
    std::wstring wide(text.size(), L'\0');
    for (size_t i = 0; i < text.size(); ++i)
        wide[i] =
            static_cast<wchar_t>(static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(text[i]))));
    return wide;
}

std::wstring fUtf8ToWide(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t code = 0;
        // The smallest code that needs this sequence length; a lower result is an overlong form
        // and is refused below.
        uint32_t least = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07, least = 0x10000;
        } else {
            // A stray continuation byte or an impossible lead byte costs one U+FFFD, and reading
            // goes on at the next byte.
            wide.push_back(L'\uFFFD');
            ++i;
            continue;
        }
        size_t next = i + 1;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        for (int k = 0; k < extra; ++k, ++next) {
            if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) break;
            code = (code << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
        }
        // A sequence that broke off, is overlong, is a surrogate or lies past 0x10FFFF gives a
        // single U+FFFD. Since next stands on the byte that broke it, E2 82 41 still yields the
        // 'A' after the U+FFFD.
        if (next - i != static_cast<size_t>(extra) + 1 || code < least || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        wide.push_back(static_cast<wchar_t>(code));
        i = next;
    }
    return wide;
}

std::string fWideToUtf8(std::wstring_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (wchar_t c : text) {
        auto code = static_cast<uint32_t>(c);
        // Surrogates and values past 0x10FFFF have no UTF-8 form, so they are swapped before the
        // length is chosen and come out as EF BF BD.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
        if (code < 0x80) {
            utf8.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            utf8.push_back(static_cast<char>(0xE0 | (code >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | (code >> 18)));
            utf8.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return utf8;
}

uint32_t fParseHex(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && fIsCSpace(text[i]))
        ++i;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
    uint64_t value = 0;
    for (; i < text.size() && fHexDigit(text[i]) >= 0; ++i) {
        value = value * 16 + static_cast<uint64_t>(fHexDigit(text[i]));
        // Checked after each digit, so value is at most 0xFFFFFFFF before the next multiplication
        // and the 64 bits cannot overflow. A ninth significant digit ends here.
        if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    }
    return static_cast<uint32_t>(value);
}

std::wstring fIntToHexWide(int32_t value) {
    // 32 bits take at most eight hexadecimal digits. std::to_chars writes no terminating zero, so
    // the string is built from the pointer range.
    char digits[9];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(value), 16).ptr;
    return std::wstring(digits, end);
}

std::wstring fFloatToWide(float value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                   std::chars_format::general, 6)
                         .ptr;
    return std::wstring(digits, end);
}

int32_t fParseInt(const char* text) {
    if (!text) return 0;
    return static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

double fParseDouble(const char* text) {
    if (!text) return 0.0;
    while (fIsCSpace(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    // from_chars would take a minus itself, so without this test "+-5" would read as -5 instead of
    // 0.
    if (*text == '+' || *text == '-') return 0.0;
    const char* end = text;
    while (*end)
        ++end;

    double value = 0.0;
    // from_chars reads hexadecimal without the prefix, so the prefix is skipped, but only when a
    // digit follows. A bare "0x" goes to the decimal branch and reads its 0. The tests run left to
    // right and stop at the terminating zero, so no byte behind it is read.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        (fHexDigit(text[2]) >= 0 || (text[2] == '.' && fHexDigit(text[3]) >= 0))) {
        const auto result = std::from_chars(text + 2, end, value, std::chars_format::hex);
        if (result.ec == std::errc::result_out_of_range) {
            // from_chars leaves value alone when the number is out of range; a negative binary
            // exponent means it was too small, anything else too large.
            const char* p = text + 2;
            while (p < end && *p != 'p' && *p != 'P')
                ++p;
            value = (p < end && p[1] == '-') ? 0.0 : HUGE_VAL;
        }
    } else {
        const auto result = std::from_chars(text, end, value, std::chars_format::general);
        // Here result.ptr is the end of the number, which bounds the digits fDecimalMagnitude
        // looks at.
        if (result.ec == std::errc::result_out_of_range)
            value = fDecimalMagnitude(text, result.ptr) > 0 ? HUGE_VAL : 0.0;
        else if (result.ec != std::errc())
            value = 0.0;
    }
    return negative ? -value : value;
}

char* fWriteFixed3(char* out, size_t size, const float* values, int count) {
    // One byte is held back for the terminating zero, so size must be at least 1.
    char* const end = out + size - 1;
    char* p = out;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && p < end) *p++ = ' ';
        const auto result =
            std::to_chars(p, end, static_cast<double>(values[i]), std::chars_format::fixed, 3);
        // A value that does not fit is left out whole, but the blank before it stays: 1.5 and 2.25
        // in 8 bytes give "1.500 ".
        if (result.ec != std::errc()) break;
        p = result.ptr;
    }
    *p = '\0';
    return out;
}

bool fReadInts(std::string_view text, int32_t* values, int count) {
    const auto parts = fSplit(std::string(text), ' ', true);
    // Tested before the first write, so values is untouched on false. Parts beyond count are
    // ignored.
    if (parts.size() < static_cast<size_t>(count)) return false;
    for (int i = 0; i < count; ++i)
        values[i] = fParseInt(parts[i].c_str());
    return true;
}

bool fReadFloats(std::string_view text, float* values, int count) {
    const auto parts = fSplit(std::string(text), ' ', true);
    if (parts.size() < static_cast<size_t>(count)) return false;
    for (int i = 0; i < count; ++i)
        values[i] = static_cast<float>(fParseDouble(parts[i].c_str()));
    return true;
}
