// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/fields/FieldText.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "boxmodel/TypeText.h"

// Turns raw numbers and bytes into the short texts shown as field values. Numbers are formatted
// through FormatText, whose buffer of 256 bytes cuts a longer result at 255 characters. Texts that
// can grow with the input, such as byte previews and printable strings, are therefore appended
// piece by piece. The functions share no changing state, and where a value has no sensible reading
// they fall back to the plain number, an empty string or null.
std::string FormatText(const char* pszFormat, ...)
{
    char buf[256];
    va_list args;
    va_start(args, pszFormat);
    int n = std::vsnprintf(buf, sizeof buf, pszFormat, args);
    va_end(args);
    if (n < 0) return std::string();
    // vsnprintf returns the length the full text would have had, which can exceed the buffer. For
    // 300 only the 255 characters that were written are copied.
    return std::string(buf, (size_t)n < sizeof buf ? (size_t)n : sizeof buf - 1);
}

std::string DecimalText(uint64_t n)
{
    return FormatText("%" PRIu64, n);
}

std::string SignedText(int64_t n)
{
    return FormatText("%" PRId64, n);
}

std::string HexText(uint64_t n, int nDigits)
{
    return FormatText("0x%0*" PRIx64, nDigits, n);
}

std::string FixedText(int64_t nRaw, int nFracBits)
{
    // Outside 1 to 62 fraction bits the raw integer is shown, which also keeps the shifts below
    // within the width of the type.
    if (nFracBits <= 0 || nFracBits > 62) return SignedText(nRaw);
    bool bNegative = nRaw < 0;
    // Negating in unsigned arithmetic also works for INT64_MIN, which has no positive counterpart
    // in int64_t.
    uint64_t nAbs = bNegative ? (uint64_t)0 - (uint64_t)nRaw : (uint64_t)nRaw;
    uint64_t nWhole = nAbs >> nFracBits;
    // For -320 with 8 fraction bits, the absolute value 320 splits into 1 and 64. 64 of 256 is
    // 250000 millionths, which trims to "25" and gives "-1.25".
    uint64_t nFrac = nAbs & (((uint64_t)1 << nFracBits) - 1);
    std::string s = (bNegative ? "-" : "") + DecimalText(nWhole);
    if (nFrac == 0) return s;
    // Six decimals at most, without trailing zeros.
    uint64_t nMillionths = (uint64_t)(((unsigned __int128)nFrac * 1000000 + ((uint64_t)1 << (nFracBits - 1))) >> nFracBits);
    // Rounding can carry into the whole part: with 32 bits, a fraction of 0xffffffff rounds to
    // 1000000 millionths, which would not fit six digits.
    if (nMillionths >= 1000000) return (bNegative ? "-" : "") + DecimalText(nWhole + 1);
    std::string strFrac = FormatText("%06" PRIu64, nMillionths);
    while (!strFrac.empty() && strFrac.back() == '0') strFrac.pop_back();
    return strFrac.empty() ? s : s + "." + strFrac;
}

std::string SecondsText(uint64_t nUnits, uint64_t nTimescale)
{
    if (nTimescale == 0) return std::string();
    uint64_t nWhole = nUnits / nTimescale;
    // The product needs 128 bits because the remainder can be nearly as large as a 64-bit
    // timescale. Milliseconds are cut, not rounded: 100100 units at 30000 leave 10100, so the text
    // is " (3.336 s)".
    uint64_t nMillis = (uint64_t)((unsigned __int128)(nUnits % nTimescale) * 1000 / nTimescale);
    return FormatText(" (%" PRIu64 ".%03" PRIu64 " s)", nWhole, nMillis);
}

std::string DateText(uint64_t nSeconds)
{
    // Seconds from 1904-01-01 to 1970-01-01.
    const uint64_t kEpochGap = 2082844800;
    std::string s = DecimalText(nSeconds);
    // The upper limit keeps the year to four digits and the casts on the next line within range.
    // Zero and anything beyond the limit stay plain numbers.
    if (nSeconds == 0 || nSeconds > kEpochGap + 253402300799ull) return s;   // to the end of year 9999
    // The subtraction is signed because a count below the gap gives a negative time, a date before
    // 1970.
    time_t t = (time_t)((int64_t)nSeconds - (int64_t)kEpochGap);
    struct tm tmUtc;
    if (!gmtime_r(&t, &tmUtc)) return s;
    char buf[40];
    std::strftime(buf, sizeof buf, " (%Y-%m-%d %H:%M:%S UTC)", &tmUtc);
    return s + buf;
}

std::string FourCCText(const char* pType)
{
    // As the viewer shows types, but a backslash doubled, so that "\xNN" in
    // a field's text always stands for one byte.
    std::string s;
    for (int i = 0; i < 4; ++i) s += pType[i] == '\\' ? std::string("\\\\") : FormatTypeText(pType + i, 1);
    return s;
}

std::string FourCCText(uint32_t nCode)
{
    // The highest byte comes first, as in the file: 0x6d6f6f76 becomes "moov".
    char b[4] = {(char)(nCode >> 24), (char)(nCode >> 16), (char)(nCode >> 8), (char)nCode};
    return FourCCText(b);
}

std::string BytesText(const unsigned char* pBytes, uint64_t nCount, uint64_t nShown)
{
    std::string s = DecimalText(nCount) + (nCount == 1 ? " byte" : " bytes");
    if (nCount == 0) return s;
    s += ':';
    // Stops at the smaller of the two counts, so pBytes needs to hold only the bytes shown, even
    // when nCount is larger.
    for (uint64_t i = 0; i < nCount && i < nShown; ++i) s += FormatText(" %02x", pBytes[i]);
    if (nCount > nShown) s += " ...";
    return s;
}

std::string UuidText(const unsigned char* b)
{
    std::string s;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += FormatText("%02x", b[i]);
    }
    return s;
}

namespace {
// Length of the valid UTF-8 sequence at p (of n bytes left), or 0.
size_t Utf8Length(const unsigned char* p, size_t n)
{
    size_t nLen = p[0] >= 0xf0 && p[0] <= 0xf4 ? 4 : p[0] >= 0xe0 ? 3 : p[0] >= 0xc2 && p[0] < 0xe0 ? 2 : 0;
    // Tested before the following bytes are read, so a sequence cut off by the end of the string
    // gives 0 and is not read past its end.
    if (nLen == 0 || nLen > n) return 0;
    for (size_t i = 1; i < nLen; ++i)
        if ((p[i] & 0xc0) != 0x80) return 0;
    return nLen;
}
}  // namespace

std::string PrintableText(const std::string& str)
{
    std::string s;
    const unsigned char* p = (const unsigned char*)str.data();
    size_t n = str.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        // The backslash has to be tested first, since it also lies in the printable range of the
        // next branch and would be copied undoubled.
        if (c == '\\') {
            s += "\\\\";
            ++i;
        } else if (c >= 0x20 && c < 0x7f) {
            s += (char)c;
            ++i;
        } else if (size_t nLen = c >= 0x80 ? Utf8Length(p + i, n - i) : 0) {
            s.append((const char*)p + i, nLen);
            i += nLen;
        } else {
            // Only this one byte is escaped and the scan resumes at the next, so text after a bad
            // byte is still recognised. A line feed becomes "\x0a".
            s += FormatText("\\x%02x", c);
            ++i;
        }
    }
    return s;
}

const char* MacLanguageName(unsigned nCode)
{
    // The Script Manager's language codes, as QuickTime writes them.
    static const char* const kLow[] = {
        "English",     "French",     "German",        "Italian",      "Dutch",       "Swedish",     "Spanish",
        "Danish",      "Portuguese", "Norwegian",     "Hebrew",       "Japanese",    "Arabic",      "Finnish",
        "Greek",       "Icelandic",  "Maltese",       "Turkish",      "Croatian",    "Traditional Chinese",
        "Urdu",        "Hindi",      "Thai",          "Korean",       "Lithuanian",  "Polish",      "Hungarian",
        "Estonian",    "Latvian",    "Sami",          "Faroese",      "Farsi",       "Russian",
        "Simplified Chinese", "Flemish", "Irish",     "Albanian",     "Romanian",    "Czech",       "Slovak",
        "Slovenian",   "Yiddish",    "Serbian",       "Macedonian",   "Bulgarian",   "Ukrainian",   "Belarusian",
        "Uzbek",       "Kazakh",     "Azerbaijani",   "Azerbaijani (Arabic script)", "Armenian", "Georgian",
        "Moldavian",   "Kirghiz",    "Tajiki",        "Turkmen",      "Mongolian",   "Mongolian (Cyrillic script)",
        "Pashto",      "Kurdish",    "Kashmiri",      "Sindhi",       "Tibetan",     "Nepali",      "Sanskrit",
        "Marathi",     "Bengali",    "Assamese",      "Gujarati",     "Punjabi",     "Oriya",       "Malayalam",
        "Kannada",     "Tamil",      "Telugu",        "Sinhalese",    "Burmese",     "Khmer",       "Lao",
        "Vietnamese",  "Indonesian", "Tagalog",       "Malay (Roman script)", "Malay (Arabic script)", "Amharic",
        "Tigrinya",    "Oromo",      "Somali",        "Swahili",      "Kinyarwanda", "Rundi",       "Nyanja",
        "Malagasy",    "Esperanto"};
    // The position in a table is the code, here counted from 128: 128 is "Welsh" and 130
    // "Catalan". Inserting or removing a name would shift all those after it.
    static const char* const kHigh[] = {
        "Welsh",       "Basque",     "Catalan",       "Latin",        "Quechua",     "Guarani",     "Aymara",
        "Tatar",       "Uighur",     "Dzongkha",      "Javanese (Roman script)", "Sundanese (Roman script)",
        "Galician",    "Afrikaans",  "Breton",        "Inuktitut",    "Scottish Gaelic", "Manx Gaelic",
        "Irish Gaelic", "Tongan",    "Greek (polytonic)", "Greenlandic", "Azerbaijani (Roman script)", "Nynorsk"};
    if (nCode < sizeof kLow / sizeof kLow[0]) return kLow[nCode];
    // The test for 128 comes first, as a smaller code would wrap around in the unsigned
    // subtraction. Codes between the two tables, or past this one, give null.
    if (nCode >= 128 && nCode - 128 < sizeof kHigh / sizeof kHigh[0]) return kHigh[nCode - 128];
    return nullptr;
}
