// SPDX-License-Identifier: Apache-2.0
#include "framework/String.h"

#include <cstdarg>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <vector>

#include "framework/StringTable.h"

// Holds the CString members that need more than a one-line std::string call, the field splitter,
// and the code-page 936 conversions. Offsets and lengths count bytes throughout. Both conversions
// run through Convert, which differs for them only in the replacement text and in how much input
// it skips after a failure.
CString CString::Mid(int nFirst) const
{
    if (nFirst < 0) nFirst = 0;
    if ((size_t)nFirst >= m_str.size()) return CString();
    return CString(m_str.substr((size_t)nFirst));
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    // A va_list is used up by one pass, and two are needed: the first only counts, the second
    // writes. m_str stays untouched until the result is complete, so the string's own text may be
    // an argument.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    if (n < 0) {
        m_str.clear();
    } else {
        std::vector<char> buf((size_t)n + 1);
        std::vsnprintf(buf.data(), buf.size(), pszFormat, args);
        m_str.assign(buf.data(), (size_t)n);
    }
    va_end(args);
}

BOOL CString::LoadString(UINT nID)
{
    const char* psz = AfxFindString(nID);
    m_str = psz ? psz : "";
    return psz != nullptr;
}

BOOL AfxExtractSubString(CString& rString, const char* pszFullString, int nSub, char chSep)
{
    // Emptied before the source is read, so pszFullString must not point into rString. For "a\nb",
    // field 1 is "b" and field 2 fails; for "a\n", field 1 exists and is empty.
    rString.Empty();
    if (!pszFullString) return FALSE;
    const char* p = pszFullString;
    while (nSub > 0) {
        p = std::strchr(p, chSep);
        if (!p) return FALSE;
        ++p;
        --nSub;
    }
    const char* pEnd = std::strchr(p, chSep);
    rString = pEnd ? CString(p, (int)(pEnd - p)) : CString(p);
    return TRUE;
}

namespace {
// One conversion, restarted after each byte it cannot take.
std::string Convert(const char* pszTo, const char* pszFrom, const char* pIn, size_t nIn,
                    const char* pszBad, size_t nBadSkip)
{
    std::string out;
    iconv_t cd = iconv_open(pszTo, pszFrom);
    // Without a converter the input comes back unconverted.
    if (cd == (iconv_t)-1) return std::string(pIn, nIn);
    char buf[256];
    char* in = const_cast<char*>(pIn);
    while (nIn > 0) {
        char* o = buf;
        size_t nOut = sizeof(buf);
        size_t r = iconv(cd, &in, &nIn, &o, &nOut);
        out.append(buf, (size_t)(o - buf));
        // E2BIG only means that buf is full; the loop goes on with the rest.
        if (r == (size_t)-1 && errno != E2BIG) {
            out += pszBad;
            size_t skip = nBadSkip ? nBadSkip : 1;
            if (!nBadSkip) {
                // skip one whole UTF-8 sequence
                unsigned char c = (unsigned char)*in;
                // The lead byte gives the length, so a three-byte character starting with 0xE4
                // becomes one "?" and not three.
                skip = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            }
            if (skip > nIn) skip = nIn;
            in += skip;
            nIn -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}
}  // namespace

CString FromCodePage936(const char* pBytes, int nLength)
{
    if (!pBytes) return CString();
    size_t n = nLength < 0 ? std::strlen(pBytes) : (size_t)nLength;
    // Control bytes would be invisible or break lines: show them as U+FFFD.
    std::string out;
    // Splits the input into printable runs and single control bytes: "AB", 0x07, "C" gives AB,
    // U+FFFD, C. Second bytes of GBK characters start at 0x40 and exclude 0x7F, so no valid
    // character is cut.
    size_t i = 0;
    while (i < n) {
        size_t j = i;
        while (j < n && (unsigned char)pBytes[j] >= 0x20 && (unsigned char)pBytes[j] != 0x7F) ++j;
        if (j > i) out += Convert("UTF-8", "CP936", pBytes + i, j - i, "\xEF\xBF\xBD", 1);
        if (j < n) { out += "\xEF\xBF\xBD"; ++j; }
        i = j;
    }
    return CString(std::move(out));
}

std::string ToCodePage936(const CString& str)
{
    return Convert("CP936", "UTF-8", str.GetString(), (size_t)str.GetLength(), "?", 0);
}
