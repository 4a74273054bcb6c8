// SPDX-License-Identifier: Apache-2.0
// Type texts for output: printable ASCII as it is (a backslash doubled), any
// other byte as \xNN with lower-case hex digits.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>

// nBytes bytes of a type (zeros included).
void AppendEscapedType(std::string& strOut, const char* pType, size_t nBytes);
// The same at p, which has room for 4 * nBytes characters; returns the end.
char* WriteEscapedBytes(char* p, const char* pType, size_t nBytes);
inline char* WriteEscapedType(char* p, const char* pType, size_t nBytes)
{
    if (nBytes == 4) {
        // Most types are four plain characters.
        bool bPlain = true;
        for (int i = 0; i < 4; ++i) {
            unsigned char c = (unsigned char)pType[i];
            bPlain = bPlain & (c >= 0x20) & (c <= 0x7E) & (c != '\\');
        }
        if (bPlain) {
            std::memcpy(p, pType, 4);
            return p + 4;
        }
    }
    return WriteEscapedBytes(p, pType, nBytes);
}
// A JSON string of UTF-8 text: quotes, backslashes and control bytes escaped.
void AppendJsonString(std::string& strOut, const std::string& str);
