// SPDX-License-Identifier: Apache-2.0
// Type bytes shown as people read them: ASCII as it is, 0xA0-0xFF as Latin-1,
// every other byte as \xNN.
#include <gtest/gtest.h>

#include <string>

#include "boxmodel/TypeText.h"

TEST(TypeText, BytesAreACodeNotText)
{
    struct Case {
        std::string strBytes;
        const char* pszShown;
    } cases[] = {
        {"moov", "moov"},
        {"\xa9too", "\xc2\xa9too"},   // ©too, in every file ffmpeg writes
        {"\xa9nam", "\xc2\xa9nam"},
        {"\xa9" "ART", "\xc2\xa9" "ART"},
        {std::string("a\0bc", 4), "a\\x00bc"},
        {"\x1f\x20\x7e\x7f", "\\x1f ~\\x7f"},
        {"\x80\x9f\xa0\xff", "\\x80\\x9f\xc2\xa0\xc3\xbf"},
        {"a&b\\", "a&b\\"},   // printable ASCII as it is, the backslash too
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTypeText(c.strBytes.data(), c.strBytes.size()), c.pszShown) << c.pszShown;
}

TEST(TypeText, WhatIsShownReadsBackAsTheBytes)
{
    // Every text FormatTypeText gives reads back as its bytes.
    const std::string bytes[] = {"moov", "\xa9too", std::string("a\0bc", 4), "\x1f\x20\x7e\x7f", "\x80\x9f\xa0\xff",
                                 "a&b\\"};
    for (const std::string& str : bytes) {
        std::string strRead;
        ASSERT_TRUE(ParseTypeText(FormatTypeText(str.data(), str.size()), &strRead)) << str;
        EXPECT_EQ(strRead, str);
    }
    // Typed by hand. (A type that holds the text \x41 shows as such and is typed \\x41.)
    struct Case {
        const char* pszTyped;
        bool bRead;
        std::string strBytes;
    } cases[] = {
        {"\\xa9too", true, "\xa9too"},
        {"\\\\x41", true, "\\x41"},
        {"\xc2\xa9too", true, "\xa9too"},
        {"\xc2\x85" "abc", false, ""},   // U+0085 shows as \x85, never as itself
        {"\xe4\xb8\xad", false, ""},     // a Chinese character is no type byte
        {"moovs", false, ""},            // five bytes
        {"\t", false, ""},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        std::string strRead = "unchanged";
        EXPECT_EQ(ParseTypeText(c.pszTyped, &strRead), c.bRead) << c.pszTyped;
        if (c.bRead) {
            EXPECT_EQ(strRead, c.strBytes) << c.pszTyped;
        }
    }
}
