// SPDX-License-Identifier: Apache-2.0
// Type texts for output: printable ASCII as it is (a backslash doubled), any
// other byte as \xNN with lower-case hex digits.
#pragma once
#include <cstddef>
#include <string>

// nBytes bytes of a type (zeros included).
void AppendEscapedType(std::string& strOut, const char* pType, size_t nBytes);
// A JSON string of UTF-8 text: quotes, backslashes and control bytes escaped.
void AppendJsonString(std::string& strOut, const std::string& str);
