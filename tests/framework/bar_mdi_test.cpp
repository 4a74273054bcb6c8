// SPDX-License-Identifier: Apache-2.0
// The main frame's layout with the bars of the program: tool bar at the top,
// status bar at the bottom, a bar docked left, the MDI client in between.
#include "tests/framework/AppFixture.h"
#include "tests/framework/BarTestSupport.h"
#include "res/ResourceParts.h"
#include "framework/StatusBar.h"
#include "framework/ToolBar.h"

namespace {
using MdiBars = CAppFixture;

TEST_F(MdiBars, DockBarsSurroundTheMdiClient)
{
    RegisterAppToolBar();
    CToolBar* pToolBar = new CToolBar;
    pToolBar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pToolBar->CreateEx(m_pFrame, TBSTYLE_FLAT, 0x50402834, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR));
    ASSERT_TRUE(pToolBar->LoadToolBar(128));
    CStatusBar* pStatusBar = new CStatusBar;
    pStatusBar->m_bAutoDelete = TRUE;
    const UINT ids[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    ASSERT_TRUE(pStatusBar->Create(m_pFrame, 0x50008200, AFX_IDW_STATUS_BAR));
    pStatusBar->SetIndicators(ids, 2);
    pToolBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pToolBar);
    CFixedBar* pLeft = new CFixedBar;
    pLeft->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pLeft->Create(m_pFrame, 123, CBRS_TOP));
    pLeft->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pLeft, AFX_IDW_DOCKBAR_LEFT);
    m_pFrame->RecalcLayout();

    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    CRect rcTool = pToolBar->GetRectInParent(), rcStatus = pStatusBar->GetRectInParent();
    CRect rcMdi;
    m_pFrame->GetMDIClient()->GetWindowRect(&rcMdi);
    m_pFrame->ScreenToClient(&rcMdi);
    EXPECT_EQ(rcMdi.top, rcTool.Height());
    EXPECT_EQ(rcMdi.bottom, rcClient.bottom - rcStatus.Height());
    EXPECT_EQ(rcMdi.left, CFixedBar::VERT_CX);
    EXPECT_EQ(rcMdi.right, rcClient.right);
    EXPECT_EQ(m_pFrame->GetMessageBar(), pStatusBar);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR), pToolBar);
}

// With a document window open, the View menu's bar commands still reach the
// main frame's bars: the child frame, asked first, has none of that id.
TEST_F(MdiBars, BarCommandsReachTheMainFrameWhileADocumentWindowIsActive)
{
    CStatusBar* pStatusBar = new CStatusBar;
    pStatusBar->m_bAutoDelete = TRUE;
    const UINT ids[] = {ID_SEPARATOR};
    ASSERT_TRUE(pStatusBar->Create(m_pFrame, 0x50008200, AFX_IDW_STATUS_BAR));
    pStatusBar->SetIndicators(ids, 1);
    ASSERT_NE(m_pApp->OpenDocumentFile(nullptr), nullptr);
    ASSERT_NE(m_pFrame->MDIGetActive(), nullptr);
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_FALSE(pStatusBar->IsVisible());
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_TRUE(pStatusBar->IsVisible());
}
}  // namespace
