// SPDX-License-Identifier: Apache-2.0
// A window's text: the buffer form of GetWindowText cuts between characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "framework/Wnd.h"

namespace {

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
