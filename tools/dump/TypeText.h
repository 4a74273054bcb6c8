// Type texts for output: printable ASCII as it is (a backslash doubled), any
// other byte as \xNN with lower-case hex digits.
#pragma once
#include <cstddef>
#include <string>

// The bytes of a type up to its terminating zero (the viewer's rules), or all
// nBytes of them, zeros included (the standard rules: nBytes 4).
void AppendEscapedType(std::string& strOut, const char* pType, size_t nBytes = 0);
void AppendJsonString(std::string& strOut, const std::string& str);
