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
