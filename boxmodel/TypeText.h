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
