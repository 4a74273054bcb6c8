// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/TypeText.h"

// Turns raw bytes and text into printable output. The byte escaper writes through a caller's
// pointer and returns the new end without adding a zero; the string version feeds it pieces of at
// most 16 bytes. JSON text takes a separate path with its own escapes.
char* WriteEscapedBytes(char* p, const char* pType, size_t nBytes)
{
    static const char kHex[] = "0123456789abcdef";
    const unsigned char* pEnd = (const unsigned char*)pType + nBytes;
    for (const unsigned char* q = (const unsigned char*)pType; q < pEnd; ++q) {
        if (*q == '\\') {
            *p++ = '\\';
            *p++ = '\\';
        } else if (*q >= 0x20 && *q <= 0x7E) {
            *p++ = (char)*q;
        } else {
            *p++ = '\\';
            *p++ = 'x';
            *p++ = kHex[*q >> 4];
            *p++ = kHex[*q & 15];
        }
    }
    return p;
}

void AppendEscapedType(std::string& strOut, const char* pType, size_t nBytes)
{
    // Sixteen bytes at the worst case of four characters each fill these 64 exactly, so the piece
    // size below must not grow alone.
    char buf[64];
    while (nBytes > 0) {
        size_t n = nBytes < 16 ? nBytes : 16;
        strOut.append(buf, (size_t)(WriteEscapedType(buf, pType, n) - buf));
        pType += n;
        nBytes -= n;
    }
}

void AppendJsonString(std::string& strOut, const std::string& str)
{
    static const char kHex[] = "0123456789abcdef";
    strOut += '"';
    for (unsigned char c : str) {
        if (c == '"' || c == '\\') {
            strOut += '\\';
            strOut += (char)c;
        } else if (c < 0x20 || c == 0x7F) {
            strOut += "\\u00";
            strOut += kHex[c >> 4];
            strOut += kHex[c & 15];
        } else {
            strOut += (char)c;
        }
    }
    strOut += '"';
}
