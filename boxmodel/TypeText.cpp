// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/TypeText.h"

// Turns type bytes into readable text and typed text back into bytes. FormatTypeText works byte by
// byte and cannot fail, while ParseTypeText accepts a wider spelling, such as a doubled backslash,
// and refuses what it cannot map to one byte each. Both handle the upper Latin-1 range by hand as
// two-byte UTF-8, and neither keeps state.
std::string FormatTypeText(const char* pBytes, size_t nBytes)
{
    static const char kHex[] = "0123456789abcdef";
    std::string s;
    s.reserve(nBytes * 2);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pBytes);
    for (size_t i = 0; i < nBytes; ++i) {
        unsigned char c = p[i];
        if (c >= 0x20 && c <= 0x7E) {
            // 0xA9 becomes 0xC2 here (its top two bits are 2) and 0xA9 on the next append.
            s += (char)c;
        } else if (c >= 0xA0) {
            // U+00A0..U+00FF in UTF-8.
            s += (char)(0xC0 | (c >> 6));
            s += (char)(0x80 | (c & 0x3F));
        } else {
            s += "\\x";
            s += kHex[c >> 4];
            s += kHex[c & 15];
        }
    }
    return s;
}

namespace {
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ParseTypeText(const std::string& strText, std::string* pstrBytes, size_t nMaxBytes)
{
    std::string s;
    for (size_t i = 0; i < strText.size();) {
        unsigned char c = (unsigned char)strText[i];
        if (c == '\\') {
            // The doubled form is tested first, so typing \\x41 gives a backslash followed by x41,
            // not the byte 0x41.
            if (i + 1 < strText.size() && strText[i + 1] == '\\') {
                s += '\\';
                i += 2;
            } else if (i + 3 < strText.size() && strText[i + 1] == 'x' && HexDigit(strText[i + 2]) >= 0 &&
                       HexDigit(strText[i + 3]) >= 0) {
                s += (char)(HexDigit(strText[i + 2]) * 16 + HexDigit(strText[i + 3]));
                i += 4;
            } else {
                s += '\\';   // a backslash as the type shows it
                ++i;
            }
        } else if (c >= 0x20 && c <= 0x7E) {
            s += (char)c;
            ++i;
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < strText.size() &&
                   ((unsigned char)strText[i + 1] & 0xC0) == 0x80) {
            // U+0080..U+00FF; below U+00A0 only as \xNN, which is how they show.
            unsigned char b = (unsigned char)(((c & 0x03) << 6) | ((unsigned char)strText[i + 1] & 0x3F));
            if (b < 0xA0) return false;
            s += (char)b;
            i += 2;
        } else {
            return false;
        }
        // Counts decoded bytes, not typed characters: \xa9too is seven characters but four bytes,
        // and fits the default limit.
        if (s.size() > nMaxBytes) return false;
    }
    *pstrBytes = std::move(s);
    // The output is written only on success; empty text succeeds with no bytes.
    return true;
}
