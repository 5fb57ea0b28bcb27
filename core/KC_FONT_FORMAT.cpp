// The engine's checked formatters: the small wide formatter and the narrow C-style one.
#include "core/KC_FONT.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Writes characters while room is left for the terminator.
template <class CHAR> struct Writer {
    CHAR* d;
    int capacity;
    int n = 0;

    // One slot stays free for the terminator that fEnd writes: with a capacity of 8, fPut accepts
    // seven characters and refuses the eighth.
    bool fFull() const { return n >= capacity - 1; }
    bool fPut(CHAR c) {
        if (fFull()) return false;
        d[n++] = c;
        return true;
    }
    template <class SOURCE> bool fPutAll(const SOURCE* text, size_t length) {
        for (size_t i = 0; i < length; ++i)
            if (!fPut(static_cast<CHAR>(text[i]))) return false;
        return true;
    }
    int fEnd() {
        d[n] = 0;
        return n;
    }
};

// Reads decimal digits; the value stops growing at the limit.
template <class CHAR> int fReadCount(const CHAR*& f, int limit) {
    int value = 0;
    // Digits past the limit are still consumed, so the format pointer always ends after the
    // number. With a limit of 600, "9999" grows to 999, stops there and is returned as 600.
    for (; *f >= '0' && *f <= '9'; ++f)
        if (value < limit) value = value * 10 + (*f - '0');
    return value < limit ? value : limit;
}

// An argument is used up only when its kind fits. A mismatch leaves it for the next conversion, so
// "%s %d" with one integer writes "%s" as it stands and then prints the integer.
const KS_FORMAT_ARG* fTake(const KS_FORMAT_ARG* args, int count, int& next, KS_FORMAT_ARG::KIND kind) {
    if (next >= count || args[next].kind != kind) return nullptr;
    return &args[next++];
}

} // namespace

// Returns the number of characters written, without the terminator. Text that does not fit is cut,
// and the early return for a bad destination, capacity or format writes nothing at all.
int fWideFormatArgs(wchar_t* d, int capacity, const wchar_t* f, const KS_FORMAT_ARG* args, int count) {
    if (capacity <= 0 || !f || !d) return 0;
    Writer<wchar_t> out{d, capacity};
    d[0] = 0;
    int next = 0;
    while (*f && !out.fFull()) {
        if (*f != L'%') {
            out.fPut(*f++);
            continue;
        }
        // The position of the percent sign is kept so that a conversion without a fitting argument
        // can be copied out unchanged.
        const wchar_t* start = f++;
        if (*f == L'%') {
            out.fPut(L'%');
            ++f;
            continue;
        }
        bool zeros = false;
        if (*f == L'0') zeros = true, ++f;
        // Widths and precisions beyond the buffer are cut to its size: the text is cut there anyway.
        const int width = fReadCount(f, capacity);
        // Only the f conversion looks at the precision. Integers and texts accept one in the
        // format but print in full.
        int precision = -1;
        if (*f == L'.') {
            ++f;
            precision = fReadCount(f, capacity);
        }
        if (*f == L'l') ++f;
        // A format that ends inside a conversion drops the unfinished piece: "abc%5" gives "abc".
        // The narrow formatter writes it out instead.
        if (!*f) break;
        const wchar_t conversion = *f++;
        const size_t written = static_cast<size_t>(f - start);
        switch (conversion) {
        case L'd':
        case L'i':
        case L'u': {
            const KS_FORMAT_ARG* a = fTake(args, count, next, KS_FORMAT_ARG::INTEGER);
            if (!a) {
                out.fPutAll(start, written);
                break;
            }
            // The value is cut to 32 bits whether or not an l was given, so 4294967295 prints as
            // -1 with d, and -1 prints as 4294967295 with u.
            const bool negative = conversion != L'u' && static_cast<int>(a->integer) < 0;
            // Negating after widening to 64 bits keeps the lowest int correct: -2147483648 becomes
            // 2147483648, which an int could not hold.
            const unsigned long long magnitude =
                conversion == L'u' ? static_cast<unsigned long long>(static_cast<uint32_t>(a->integer))
                : negative         ? 0ull - static_cast<long long>(static_cast<int>(a->integer))
                                   : static_cast<unsigned long long>(static_cast<int>(a->integer));
            const std::string digits = std::to_string(magnitude);
            const int length = static_cast<int>(digits.size()) + (negative ? 1 : 0);
            // The sign goes before padding zeros but after padding spaces. For -5 the length is 2,
            // so a width of 4 gives "-005" with zeros and two spaces followed by "-5" without.
            if (zeros) {
                if (negative) out.fPut(L'-');
                for (int i = length; i < width; ++i)
                    out.fPut(L'0');
            } else {
                for (int i = length; i < width; ++i)
                    out.fPut(L' ');
                if (negative) out.fPut(L'-');
            }
            out.fPutAll(digits.c_str(), digits.size());
            break;
        }
        case L's': {
            // This test must come before fTake, which would accept the null text by its kind and
            // pass it on to wcslen. The text written so far stays in the buffer, although the
            // result is 0.
            if (next < count && args[next].kind == KS_FORMAT_ARG::WIDE_TEXT && !args[next].wideText) {
                d[out.n] = 0; // a missing text ends the whole call
                return 0;
            }
            const KS_FORMAT_ARG* a = fTake(args, count, next, KS_FORMAT_ARG::WIDE_TEXT);
            if (!a) {
                out.fPutAll(start, written);
                break;
            }
            const size_t length = std::wcslen(a->wideText);
            for (int i = static_cast<int>(length); i < width; ++i)
                out.fPut(L' ');
            out.fPutAll(a->wideText, length);
            break;
        }
        case L'f': {
            const KS_FORMAT_ARG* a = fTake(args, count, next, KS_FORMAT_ARG::REAL);
            if (!a) {
                out.fPutAll(start, written);
                break;
            }
            // The conversion is rebuilt from the parsed parts, so the C library sees the limited
            // width and precision: "%08.2lf" becomes "%08.2f" and prints 1.5 as "00001.50".
            std::wstring spec = zeros ? L"%0" : L"%";
            if (width > 0) spec += std::to_wstring(width);
            if (precision >= 0) spec += L"." + std::to_wstring(precision);
            spec += L'f';
            // The largest double has 309 digits before the point. With sign, point, six default
            // decimals and terminator that is 318, so 352 plus the requested width and precision
            // is enough. swprintf reports failure instead of a needed size when the buffer is
            // short.
            std::vector<wchar_t> number(static_cast<size_t>(width + (precision > 0 ? precision : 0)) + 352);
            const int length = std::swprintf(number.data(), number.size(), spec.c_str(), a->real);
            if (length > 0) out.fPutAll(number.data(), static_cast<size_t>(length));
            break;
        }
        default:
            // An unknown letter prints itself and uses no argument: "%x" gives "x".
            out.fPut(conversion);
            break;
        }
    }
    return out.fEnd();
}

// Follows the same loop as fWideFormatArgs, but hands each matched conversion to snprintf on its
// own, which adds flags, characters, other number bases and the remaining real formats.
int fNarrowFormatArgs(char* d, int capacity, const char* f, const KS_FORMAT_ARG* args, int count) {
    if (capacity <= 0 || !f || !d) return 0;
    Writer<char> out{d, capacity};
    d[0] = 0;
    int next = 0;
    while (*f && !out.fFull()) {
        if (*f != '%') {
            out.fPut(*f++);
            continue;
        }
        const char* start = f++;
        if (*f == '%') {
            out.fPut('%');
            ++f;
            continue;
        }
        const char* flags = f;
        // The test for the end of the format is needed because strchr also finds the terminator of
        // its search set, which would carry the pointer past the end.
        while (*f && std::strchr("-+ #0", *f))
            ++f;
        const std::string flagText(flags, static_cast<size_t>(f - flags));
        // Widths and precisions beyond the buffer are cut to its size: the text is cut there anyway.
        const int width = fReadCount(f, capacity);
        int precision = -1;
        if (*f == '.') {
            ++f;
            precision = fReadCount(f, capacity);
        }
        // Length modifiers are skipped and left out of the rebuilt conversion, because the stored
        // argument has its own fixed type whatever the format claims.
        while (*f && std::strchr("hlLqjzt", *f))
            ++f;
        if (!*f) {
            out.fPutAll(start, static_cast<size_t>(f - start));
            break;
        }
        const char conversion = *f++;
        // The original spelling is kept for echoing, while plain is the cleaned conversion that
        // snprintf receives.
        const std::string spec(start, static_cast<size_t>(f - start));
        std::string plain = "%" + flagText;
        if (width > 0) plain += std::to_string(width);
        if (precision >= 0) plain += "." + std::to_string(precision);
        plain += conversion;
        int length = -1;
        std::string number;
        auto print = [&](auto value) {
            // The first call only measures and the second prints. The extra character holds the
            // terminator and is not counted in length.
            const int needed = std::snprintf(nullptr, 0, plain.c_str(), value);
            if (needed < 0) return;
            number.assign(static_cast<size_t>(needed) + 1, '\0');
            length = std::snprintf(number.data(), number.size(), plain.c_str(), value);
        };
        if (std::strchr("diouxX", conversion)) {
            if (const KS_FORMAT_ARG* a = fTake(args, count, next, KS_FORMAT_ARG::INTEGER)) {
                // The argument is a long long, so the modifier goes in before the conversion
                // letter: "%5d" becomes "%5lld".
                plain.insert(plain.size() - 1, "ll");
                print(a->integer);
            }
        } else if (conversion == 'c') {
            if (const KS_FORMAT_ARG* a = fTake(args, count, next, KS_FORMAT_ARG::INTEGER))
                print(static_cast<int>(a->integer));
        } else if (std::strchr("fFeEgGaA", conversion)) {
            if (const KS_FORMAT_ARG* a = fTake(args, count, next, KS_FORMAT_ARG::REAL)) print(a->real);
        } else if (conversion == 's') {
            // A null text prints as "(null)" and formatting goes on, whereas the wide formatter
            // ends the call.
            if (const KS_FORMAT_ARG* a = fTake(args, count, next, KS_FORMAT_ARG::TEXT))
                print(a->text ? a->text : "(null)");
        }
        // The length is still -1 when no branch took the letter, as for n or p, when the argument
        // did not fit or when snprintf failed. The conversion is then copied as written.
        if (length >= 0)
            out.fPutAll(number.c_str(), static_cast<size_t>(length));
        else
            out.fPutAll(spec.c_str(), spec.size());
    }
    return out.fEnd();
}
