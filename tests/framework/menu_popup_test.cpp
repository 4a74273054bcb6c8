// SPDX-License-Identifier: Apache-2.0
// A pop-up menu tracked at a point: the item chosen goes to the window as a
// command (or comes back with TPM_RETURNCMD); a greyed item or a dismissed
// menu sends nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "framework/Menu.h"
#include "framework/Wnd.h"

namespace {

class CCommandWnd : public CWnd {
public:
    std::vector<UINT> m_vecCommands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_vecCommands.push_back((UINT)(wParam & 0xFFFF));
        return CWnd::OnCommand(wParam, lParam);
    }
};

// While the pop-up waits: these keys to it.
void PressOnThePopup(std::vector<Qt::Key> keys)
{
    QTimer::singleShot(50, [keys] {
        QWidget* pPopup = QApplication::activePopupWidget();
        ASSERT_NE(pPopup, nullptr);
        for (Qt::Key key : keys) QTest::keyClick(pPopup, key);
    });
}

struct MenuPopup : ::testing::Test {
    CCommandWnd m_wnd;
    CMenu m_menu;
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "owner", WS_OVERLAPPED | WS_VISIBLE, 40, 40, 320, 240, nullptr, 0));
        m_menu.CreatePopupMenu();
        m_menu.AppendMenu(MF_ENABLED, 32900, "第一项(&A)");
        m_menu.AppendMenu(MF_GRAYED, 32901, "第二项(&B)");
        m_menu.AppendMenu(MF_ENABLED, 32902, "第三项(&C)");
    }
};

}  // namespace

TEST_F(MenuPopup, TheItemChosenGoesToTheWindow)
{
    PressOnThePopup({Qt::Key_C});
    EXPECT_EQ(m_menu.TrackPopupMenu(TPM_LEFTALIGN, 60, 60, &m_wnd), 32902u);
    EXPECT_EQ(m_wnd.m_vecCommands, std::vector<UINT>{32902});
}

TEST_F(MenuPopup, WithReturnCmdTheItemComesBackAndNothingIsSent)
{
    PressOnThePopup({Qt::Key_A});
    EXPECT_EQ(m_menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 60, 60, &m_wnd), 32900u);
    EXPECT_TRUE(m_wnd.m_vecCommands.empty());
}

TEST_F(MenuPopup, AGreyedItemOrEscapeSendsNothing)
{
    PressOnThePopup({Qt::Key_B, Qt::Key_Escape});
    EXPECT_EQ(m_menu.TrackPopupMenu(TPM_LEFTALIGN, 60, 60, &m_wnd), 0u);
    EXPECT_TRUE(m_wnd.m_vecCommands.empty());
}
