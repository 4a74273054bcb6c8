// SPDX-License-Identifier: Apache-2.0
// The Exit command: the main frame goes, and so does the program's loop.
#include <QCoreApplication>
#include <QTimer>

#include "tests/framework/AppFixture.h"

TEST_F(CAppFixture, ExitDestroysTheMainFrameAndEndsTheLoop)
{
    HWND hFrame = m_pFrame->m_hWnd;
    int nLoopResult = -1;
    // The command comes from inside the loop, as from the menu.
    QTimer::singleShot(0, [hFrame] { CWnd::FromHandle(hFrame)->SendMessage(WM_COMMAND, ID_APP_EXIT, 0); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    nLoopResult = QCoreApplication::exec();
    EXPECT_EQ(nLoopResult, 0);
    EXPECT_EQ(CWnd::FromHandle(hFrame), nullptr);
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
    m_pFrame = nullptr;
}
