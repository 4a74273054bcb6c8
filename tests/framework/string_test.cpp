// SPDX-License-Identifier: Apache-2.0
// CString: texts are UTF-8 bytes; nothing turns them into or out of a plain
// char pointer unseen, and nothing cuts them inside a character.
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "framework/String.h"

namespace {

TEST(String, ConvertsToAndFromCharPointersOnlyWhenAsked)
{
    EXPECT_FALSE((std::is_convertible_v<CString, const char*>));
    EXPECT_FALSE((std::is_convertible_v<const char*, CString>));
    EXPECT_TRUE((std::is_constructible_v<CString, const char*>));
    CString str("数据");
    EXPECT_STREQ(str.GetString(), "数据");
}

TEST(String, MidTakesTheTextAfterASeparator)
{
    CString str("/媒体/影片.3gp");
    EXPECT_EQ(str.Mid(8).str(), "影片.3gp");
    EXPECT_EQ(str.Mid(-3).str(), str.str());
    EXPECT_TRUE(str.Mid(100).IsEmpty());
}

}  // namespace
