// SPDX-License-Identifier: Apache-2.0
// CString: texts are UTF-8 bytes; nothing turns them into or out of a plain
// char pointer unseen, and nothing cuts them inside a character.
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "framework/String.h"
#include "framework/Wnd.h"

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

// The buffer form of GetWindowText counts bytes and leaves out a character
// that does not fit whole.
struct WindowTextCut {
    int nBuffer;
    const char* pszCopied;
};

void PrintTo(const WindowTextCut& c, std::ostream* pOut) { *pOut << c.nBuffer << " bytes"; }

class WindowTextTest : public ::testing::TestWithParam<WindowTextCut> {};

TEST_P(WindowTextTest, CopiesWholeCharactersOnly)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "数据a", WS_OVERLAPPED, 0, 0, 100, 50, nullptr, 0));
    char buf[16];
    std::fill(std::begin(buf), std::end(buf), 'x');
    int n = wnd.GetWindowText(buf, GetParam().nBuffer);
    EXPECT_STREQ(buf, GetParam().pszCopied);
    EXPECT_EQ(n, (int)std::strlen(GetParam().pszCopied));
}

INSTANTIATE_TEST_SUITE_P(Buffers, WindowTextTest,
                         ::testing::Values(WindowTextCut{1, ""}, WindowTextCut{3, ""}, WindowTextCut{4, "数"},
                                           WindowTextCut{6, "数"}, WindowTextCut{7, "数据"},
                                           WindowTextCut{8, "数据a"}, WindowTextCut{16, "数据a"}));

}  // namespace
