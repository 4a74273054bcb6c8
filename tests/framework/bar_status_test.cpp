// SPDX-License-Identifier: Apache-2.0
// The status bar: the message pane and the lock indicators, its place at the
// frame's bottom under the docked bars.
#include "tests/framework/BarTestSupport.h"
#include "framework/CmdUI.h"
#include "framework/Idle.h"
#include "res/ResourceParts.h"
#include "framework/StatusBar.h"

namespace {
// Builds a frame with a status bar of four panes and another bar docked at the bottom, then checks
// pane texts, prompts, lock indicators and how the two bars share the bottom edge. The fixture
// ends its set-up with a layout, so tests can read rectangles straight away. Indicator states are
// refreshed by the idle pass, where the frame's caps handler may answer itself or hand the
// question on.
class CStatusFrame : public CFrameWnd {
public:
    // Test switch: TRUE lets the frame answer for the caps pane, FALSE leaves the answer to the
    // state of the key.
    BOOL m_bCapsHandler = FALSE;
    void OnUpdateCaps(CCmdUI* pCmdUI)
    {
        // A mapped handler counts as the answer unless it calls ContinueRouting. Without that call
        // in the other branch, the caps pane would stop following the key.
        if (m_bCapsHandler) pCmdUI->Enable(TRUE);
        else pCmdUI->ContinueRouting();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CStatusFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateCaps)
END_MESSAGE_MAP()

const UINT s_indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
}  // namespace

struct StatusBarFixture : ::testing::Test {
    CStatusFrame* m_pFrame = nullptr;
    CStatusBar m_wndStatusBar;
    CFixedBar m_bar;
    void SetUp() override
    {
        // The strings must be registered before SetIndicators, which takes the pane texts from
        // them.
        RegisterAppStrings();
        m_pFrame = new CStatusFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "框架", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 650, 450)));
        ASSERT_TRUE(m_wndStatusBar.Create(m_pFrame, 0x50008200, AFX_IDW_STATUS_BAR));
        ASSERT_TRUE(m_wndStatusBar.SetIndicators(s_indicators, 4));
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_bar.Create(m_pFrame, 123));
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_BOTTOM);
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the frame's window goes
        // while both bar objects still exist.
        if (m_pFrame->m_hWnd) m_pFrame->DestroyWindow();
        QCoreApplication::processEvents();
    }
};

TEST_F(StatusBarFixture, PanesHoldTheIndicatorTexts)
{
    ASSERT_EQ(m_wndStatusBar.GetCount(), 4);
    EXPECT_EQ(m_wndStatusBar.GetPaneText(1), "大写");
    EXPECT_EQ(m_wndStatusBar.GetPaneText(2), "数字");
    EXPECT_EQ(m_wndStatusBar.GetPaneText(3), "滚动");
    EXPECT_EQ(m_wndStatusBar.CommandToIndex(ID_INDICATOR_SCRL), 3);
    // The message pane stretches; the indicators sit at the right end, in order.
    CRect rc0, rc1, rc3, rcClient;
    m_wndStatusBar.GetItemRect(0, &rc0);
    m_wndStatusBar.GetItemRect(1, &rc1);
    m_wndStatusBar.GetItemRect(3, &rc3);
    m_wndStatusBar.GetClientRect(&rcClient);
    EXPECT_LT(rc0.right, rc1.left);
    EXPECT_GT(rc0.Width(), rcClient.Width() / 2);
    EXPECT_LE(rc3.right, m_wndStatusBar.GetGripRect().left);
    EXPECT_FALSE(m_wndStatusBar.GetGripRect().IsRectEmpty());
}

TEST_F(StatusBarFixture, MessagePaneShowsTheFramesPromptOrReady)
{
    m_pFrame->SetMessageText(ID_FILE_NEW);
    EXPECT_EQ(m_wndStatusBar.GetPaneText(0), "建立新文档");
    m_pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(m_wndStatusBar.GetPaneText(0), "就绪");
    EXPECT_TRUE(m_wndStatusBar.SetPaneText(0, "别的"));
    EXPECT_EQ(m_wndStatusBar.GetShownText(0), "别的");
    // Four indicators give panes 0 to 3, so index 9 is refused with FALSE.
    EXPECT_FALSE(m_wndStatusBar.SetPaneText(9, "x"));
}

TEST_F(StatusBarFixture, LockIndicatorsFollowTheKeysUnlessAHandlerSays)
{
    AfxRunIdle();
    for (int i = 1; i <= 3; ++i) {
        // The test reads the real key state instead of assuming one, so it holds whichever locks
        // are on. A key that is off leaves its pane disabled and showing no text.
        BOOL bOn = AfxIsLockKeyOn(s_indicators[i]);
        EXPECT_EQ(m_wndStatusBar.GetShownText(i).IsEmpty(), !bOn) << i;
        EXPECT_EQ((m_wndStatusBar.GetPaneStyle(i) & SBPS_DISABLED) != 0, !bOn) << i;
    }
    m_pFrame->m_bCapsHandler = TRUE;
    AfxRunIdle();
    EXPECT_EQ(m_wndStatusBar.GetShownText(1), "大写");
}

TEST_F(StatusBarFixture, StatusBarTakesTheBottomBelowTheDockedBars)
{
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    CRect rcStatus = m_wndStatusBar.GetRectInParent();
    EXPECT_EQ(rcStatus.bottom, rcClient.bottom);
    EXPECT_EQ(rcStatus.left, 0);
    EXPECT_EQ(rcStatus.right, rcClient.right);
    EXPECT_EQ(rcStatus.Height(), m_wndStatusBar.CalcFixedLayout(TRUE, TRUE).cy);
    CRect rcDock = DYNAMIC_DOWNCAST(CDockBar, m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM))->GetRectInParent();
    EXPECT_EQ(rcDock.bottom, rcStatus.top);
    EXPECT_EQ(rcDock.Height(), CFixedBar::HORZ_CY);
    // Hidden through the View menu's command, it gives its strip back.
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_FALSE(m_wndStatusBar.IsVisible());
    // No layout or idle pass is run here, so the command itself must have moved the dock bar down.
    // The rectangle is fetched again because rcDock is a copy made before the command.
    rcDock = DYNAMIC_DOWNCAST(CDockBar, m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM))->GetRectInParent();
    EXPECT_EQ(rcDock.bottom, rcClient.bottom);
}
