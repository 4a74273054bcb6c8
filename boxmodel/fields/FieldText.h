// SPDX-License-Identifier: Apache-2.0
// Value texts of the box details: plain decimal, hex where the bits matter,
// fixed point as decimals, four-character codes and byte previews.
#pragma once
#include <cstdint>
#include <string>

std::string FormatText(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

std::string DecimalText(uint64_t n);
std::string SignedText(int64_t n);
// "0x" and nDigits hex digits.
std::string HexText(uint64_t n, int nDigits);
// A fixed-point value of nFracBits fraction bits as a decimal: 1, 72, 0.5, -1.25.
std::string FixedText(int64_t nRaw, int nFracBits);
// " (1.5 s)" for nUnits at nTimescale; empty without a timescale.
std::string SecondsText(uint64_t nUnits, uint64_t nTimescale);
// Seconds since 1904-01-01 as "3786825600 (2024-01-01 00:00:00 UTC)"; 0 stays "0".
std::string DateText(uint64_t nSeconds);
// Texts of bytes follow one rule, as the dump tool's TSV and JSON write types:
// a backslash is "\\", a byte that is no text "\xNN", anything else itself.
// Four type bytes as FormatTypeText shows them (boxmodel/TypeText.h), a
// backslash doubled.
std::string FourCCText(const char* pType);
std::string FourCCText(uint32_t nCode);
// "25 bytes: 67 64 00 0d ..." with at most nShown bytes written out.
std::string BytesText(const unsigned char* pBytes, uint64_t nCount, uint64_t nShown);
// The 16 bytes of a UUID as 8-4-4-4-12 hex digits.
std::string UuidText(const unsigned char* pBytes);
// Text bytes: valid UTF-8 kept, control bytes and invalid UTF-8 written \xNN,
// a backslash "\\".
std::string PrintableText(const std::string& str);
// The language a Macintosh language code (below 0x400) stands for, or null.
const char* MacLanguageName(unsigned nCode);
