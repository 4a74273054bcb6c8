// SPDX-License-Identifier: Apache-2.0
// The text of a box type, or of any four-character code, as people read it:
// the bytes are a code, not text in some code page. Printable ASCII stands as
// it is, 0xA0-0xFF as the Latin-1 characters the formats mean by them (the
// (c) of iTunes item types: "\xa9too" is ©too), every other byte as \xNN.
#pragma once
#include <cstddef>
#include <string>

// UTF-8 text of nBytes type bytes (zeros included).
std::string FormatTypeText(const char* pBytes, size_t nBytes);

// The type bytes a text of FormatTypeText stands for, as people type it: printable
// ASCII, the Latin-1 characters U+00A0..U+00FF (UTF-8), \xNN for any byte
// and \\ for a backslash (one alone, as the type shows it, stands for
// itself). False when the text holds anything else or more than nMaxBytes
// bytes.
bool ParseTypeText(const std::string& strText, std::string* pstrBytes, size_t nMaxBytes = 4);
