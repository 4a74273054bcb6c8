// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/TypeText.h"

std::string FormatTypeText(const char* pBytes, size_t nBytes)
{
    static const char kHex[] = "0123456789abcdef";
    std::string s;
    s.reserve(nBytes * 2);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pBytes);
    for (size_t i = 0; i < nBytes; ++i) {
        unsigned char c = p[i];
        if (c >= 0x20 && c <= 0x7E) {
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
