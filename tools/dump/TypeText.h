// Type texts for output: printable ASCII as it is (a backslash doubled), any
// other byte as \xNN with lower-case hex digits.
#pragma once
#include <string>

void AppendEscapedType(std::string& strOut, const char* pszType);
void AppendJsonString(std::string& strOut, const std::string& str);
