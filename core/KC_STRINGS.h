// String helpers: splitting, replacing, narrow/wide conversion and locale-free number reading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Number of blank characters (0x20) in the text.
int fCountSpaces(std::string_view text);

// The parts of the text between separators; with drop clear each part keeps its separator.
// An empty text gives no parts, a trailing separator no empty last part.
std::vector<std::string> fSplit(std::string text, char separator, bool drop);

// Appends the parts of the text to out; text ends holding its last part (empty when it ended
// with the separator).
void fSplitInto(std::string& text, char separator, std::vector<std::string>& out, bool drop);

// Replaces every occurrence of search, from the left; inserted replacements are not searched
// again. An empty search text changes nothing.
void fReplaceAll(std::string& text, std::string_view search, std::string_view replacement);

// Every backslash becomes a slash.
void fToForwardSlashes(std::string& text);

// Each character becomes its low 8 bits.
std::string fToNarrow(std::wstring_view text);

// Each byte becomes a character as a signed 8-bit value widened to 16 bits, so bytes 0x80 to
// 0xFF give 0xFF80 to 0xFFFF.
std::wstring fToWide(std::string_view text);

// UTF-8 to wide text and back; malformed UTF-8 sequences give U+FFFD.
std::wstring fUtf8ToWide(std::string_view text);
std::string fWideToUtf8(std::wstring_view text);

// The hexadecimal number at the start of the text (blanks and a "0x" prefix allowed); 0 when
// none can be read, 0xFFFFFFFF when it does not fit 32 bits.
uint32_t fParseHex(std::string_view text);

// Lowercase hexadecimal without prefix, negative values as 32-bit two's complement.
std::wstring fIntToHexWide(int32_t value);

// The value with six significant digits, as a default-formatted stream writes it.
std::wstring fFloatToWide(float value);

// The C library's atoi and atof under the "C" rules whatever the locale: leading white space and
// a sign are accepted, reading stops at the first other character, and a text without a number
// gives 0. A null text gives 0.
int32_t fParseInt(const char* text);
double fParseDouble(const char* text);

// Reads the first count blank-separated parts of the text (fSplitInto, so two blanks in a row
// give an empty part that reads 0) with fParseInt / fParseDouble. With fewer parts nothing is
// written and the answer is false.
bool fReadInts(std::string_view text, int32_t* values, int count);
bool fReadFloats(std::string_view text, float* values, int count);

// Writes the values as printf's "%.*f" with precision 3 does under the "C" rules, separated by
// single blanks and ended by a zero; the text is cut short when it would not fit. Returns out.
char* fWriteFixed3(char* out, size_t size, const float* values, int count);
