// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/TypeText.h"

void AppendEscapedType(std::string& strOut, const char* pType, size_t nBytes)
{
    static const char kHex[] = "0123456789abcdef";
    const unsigned char* pEnd = (const unsigned char*)pType + nBytes;
    for (const unsigned char* p = (const unsigned char*)pType; p < pEnd; ++p) {
        if (*p == '\\') {
            strOut += "\\\\";
        } else if (*p >= 0x20 && *p <= 0x7E) {
            strOut += (char)*p;
        } else {
            strOut += "\\x";
            strOut += kHex[*p >> 4];
            strOut += kHex[*p & 15];
        }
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
