// SPDX-License-Identifier: Apache-2.0
// Child frames: activation notices, titles, new window, and the delayed layout.
#include <QMdiArea>

#include "tests/framework/AppFixture.h"
#include "framework/Idle.h"
#include "framework/Menu.h"

#include <QMdiSubWindow>

namespace {
using MdiFrames = CAppFixture;

// One switch sends a notice to the window that loses activation and to the one that gains it, and
// each notice names both windows. Opening B therefore adds FALSE to A's record and TRUE to B's,
// and MDIActivate(pA) does the reverse.
TEST_F(MdiFrames, BothFramesHearTheActivationChange)
{
    CDocument* pDocA = m_pApp->OpenDocumentFile(nullptr);
    ASSERT_NE(pDocA, nullptr);
    CTestChild* pA = dynamic_cast<CTestChild*>(m_pFrame->MDIGetActive());
    ASSERT_NE(pA, nullptr);
    // The whole record is compared, not just its last entry, so a repeated notice would fail here.
    ASSERT_EQ(pA->m_activations, std::vector<BOOL>{TRUE});
    ASSERT_NE(m_pApp->OpenDocumentFile(nullptr), nullptr);
    CTestChild* pB = dynamic_cast<CTestChild*>(m_pFrame->MDIGetActive());
    ASSERT_NE(pB, nullptr);
    ASSERT_NE(pA, pB);
    EXPECT_EQ(pA->m_activations, (std::vector<BOOL>{TRUE, FALSE}));
    EXPECT_EQ(pA->m_pLastActivate, pB);
    EXPECT_EQ(pA->m_pLastDeactivate, pA);
    EXPECT_EQ(pB->m_activations, std::vector<BOOL>{TRUE});
    EXPECT_EQ(pB->m_pLastDeactivate, pA);
    m_pFrame->MDIActivate(pA);
    EXPECT_EQ(pA->m_activations.back(), TRUE);
    EXPECT_EQ(pB->m_activations, (std::vector<BOOL>{TRUE, FALSE}));
    EXPECT_EQ(m_pFrame->GetActiveDocument(), pDocA);
}

TEST_F(MdiFrames, TitlesFollowTheActiveDocument)
{
    ASSERT_NE(m_pApp->OpenDocumentFile(nullptr), nullptr);
    CDocument* pDoc2 = m_pApp->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc2, nullptr);
    // The second new document gets the number 2 after its name; a second window on it later adds
    // its own number after a colon, giving MyTess2:2.
    EXPECT_EQ(pDoc2->GetTitle().str(), "MyTess2");
    // The main frame's title is read only after the idle work has run.
    AfxRunIdle();
    CString str;
    m_pFrame->GetWindowText(str);
    EXPECT_EQ(str.str(), "Quillmap - MyTess2");
    // A second window on the same document numbers both.
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    EXPECT_EQ(pDoc2->GetViewCount(), 2);
    m_pFrame->MDIGetActive()->GetWindowText(str);
    EXPECT_EQ(str.str(), "MyTess2:2");
}

TEST_F(MdiFrames, DelayedLayoutHappensOnceAtIdle)
{
    // Any layout still pending from the set-up is done first, so that the count taken next is a
    // settled one.
    AfxRunIdle();
    int n = m_pFrame->m_nLayouts;
    for (int i = 0; i < 5; ++i) m_pFrame->DelayRecalcLayout();
    EXPECT_EQ(m_pFrame->m_nLayouts, n);
    AfxRunIdle();
    // Five requests end in a single layout, and the idle run after it adds none because the
    // request has been used up.
    EXPECT_EQ(m_pFrame->m_nLayouts, n + 1);
    AfxRunIdle();
    EXPECT_EQ(m_pFrame->m_nLayouts, n + 1);
}

TEST_F(MdiFrames, LayoutGivesThePaneWhatTheBarsLeave)
{
    // A bar that takes a 30-pixel strip at the top of the frame's client area.
    class CTopBar : public CWnd {
        // The rectangle is passed in and out: a bar takes its strip from it, and what remains goes
        // to the pane.
        void OnSizeParent(AFX_SIZEPARENTPARAMS* p) override
        {
            // The strip is worked out before the top moves. From a top of 0 the bar gets 0 to 30
            // and the rest starts at 30.
            CRect rc(p->rect.left, p->rect.top, p->rect.right, p->rect.top + 30);
            p->rect.top += 30;
            // A query only measures: the rectangle still shrinks, but the window must stay where
            // it is.
            if (!p->bQuery) MoveWindow(rc);
        }
    };
    CTopBar bar;
    ASSERT_TRUE(bar.Create(nullptr, "bar", WS_CHILD | WS_VISIBLE, CRect(), m_pFrame, 59392));
    m_pFrame->RecalcLayout();
    CRect rcFrame, rcPane;
    m_pFrame->GetClientRect(&rcFrame);
    m_pFrame->GetMDIClient()->GetWindowRect(&rcPane);
    // Brought from screen to frame coordinates, so that the bar's 30 pixels show directly as the
    // pane's top.
    m_pFrame->ScreenToClient(&rcPane);
    EXPECT_EQ(rcPane, CRect(0, 30, rcFrame.right, rcFrame.bottom));
    bar.DestroyWindow();
}
}  // namespace

namespace {
TEST_F(MdiFrames, ClosingTheSubWindowClosesItsDocumentAndActivatesTheOther)
{
    ASSERT_NE(m_pApp->OpenDocumentFile(nullptr), nullptr);
    CTestChild* pA = dynamic_cast<CTestChild*>(m_pFrame->MDIGetActive());
    ASSERT_NE(m_pApp->OpenDocumentFile(nullptr), nullptr);
    CTestChild* pB = dynamic_cast<CTestChild*>(m_pFrame->MDIGetActive());
    ASSERT_TRUE(pA && pB && pA != pB);
    // A has already been activated and deactivated by now, so the count is taken here to show that
    // closing B adds exactly one notice.
    size_t nBefore = pA->m_activations.size();
    pB->GetSubWindow()->close();   // the sub-window's close box
    EXPECT_EQ(CTestDoc::s_nLive, 1);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pA);
    ASSERT_EQ(pA->m_activations.size(), nBefore + 1);
    EXPECT_EQ(pA->m_activations.back(), TRUE);
    // The frame's menu depends on its children: 129 while one of these is active, 128 once the
    // last has gone.
    EXPECT_EQ(m_pFrame->GetMenu()->GetResourceID(), 129u);
    pA->GetSubWindow()->close();
    EXPECT_EQ(CTestDoc::s_nLive, 0);
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(m_pFrame->GetMenu()->GetResourceID(), 128u);
}
}  // namespace
