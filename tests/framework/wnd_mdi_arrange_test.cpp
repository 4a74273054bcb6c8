// SPDX-License-Identifier: Apache-2.0
// Document windows as the desktop arranges them: cascading keeps useful
// sizes, a maximised window merges its caption into the main frame's, and
// the window keys close and cycle them.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "tests/framework/AppFixture.h"
#include "framework/Idle.h"

namespace {

// Puts a main frame with three open documents through cascading, maximising and the window keys,
// then reads back the sub-windows' geometry and flags, the captions and the buttons in the menu
// bar's corners. Children() gives the frames in the order they were opened, and the tests name
// windows by their place in it. Key() runs the idle work after its keystroke, and tests that click
// a corner button run it themselves before they look at the result.
class MdiArrange : public CAppFixture {
protected:
    void SetUp() override
    {
        // The frame and the application used below are the base fixture's, so its set-up goes
        // first.
        CAppFixture::SetUp();
        m_pFrame->MoveWindow(0, 0, 900, 700);
        for (int i = 0; i < 3; ++i) ASSERT_NE(m_pApp->OpenDocumentFile(nullptr), nullptr);
        AfxRunIdle();
        // Keys reach the shortcuts of the active window only.
        m_pFrame->GetWidget()->activateWindow();
        // Activation comes from the window system some time after the request, so this runs the
        // event loop until it has happened; a key sent earlier could miss the shortcuts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame->GetWidget()));
    }
    std::vector<CMDIChildWnd*> Children() const { return m_pFrame->GetMDIChildren(); }
    QSize AreaSize() const { return m_pFrame->GetMDIClient()->GetArea()->viewport()->size(); }
    std::string Title() const
    {
        CString str;
        m_pFrame->GetWindowText(str);
        return str.str();
    }
    static std::string Caption(CMDIChildWnd* p)
    {
        CString str;
        p->GetWindowText(str);
        return str.str();
    }
    // The frameless flag stands for a caption merged into the main frame; a restored window must
    // have lost it again.
    static bool Frameless(CMDIChildWnd* p) { return p->GetSubWindow()->windowFlags() & Qt::FramelessWindowHint; }
    // Null means either that no such button exists or that it is not visible, so the tests hold
    // whether the frame hides its buttons or deletes them.
    QToolButton* CornerButton(const char* pszName) const
    {
        QToolButton* p = m_pFrame->GetMenuBar()->findChild<QToolButton*>(pszName);
        return p && p->isVisible() ? p : nullptr;
    }
    void Key(QKeyCombination key)
    {
        QTest::keyClick(m_pFrame->GetWidget(), key.key(), key.keyboardModifiers());
        AfxRunIdle();
    }
};

TEST_F(MdiArrange, CascadeStepsByACaptionAndKeepsTheWindowsLarge)
{
    // Making the middle window active sets the cascade order apart from the opening order: v[0],
    // v[2], then v[1].
    m_pFrame->MDIActivate(Children()[1]);
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE, 0);
    // The active window goes last, on top.
    std::vector<CMDIChildWnd*> v = Children();
    std::vector<QMdiSubWindow*> order = {v[0]->GetSubWindow(), v[2]->GetSubWindow(), v[1]->GetSubWindow()};
    QRect r0 = order[0]->geometry(), r1 = order[1]->geometry(), r2 = order[2]->geometry();
    // The step is measured from the first two windows, since a caption's height depends on the
    // style; the third must then lie at exactly twice the step. A step of 30 gives corners at 0,
    // 30 and 60.
    int nStep = r1.x() - r0.x();
    EXPECT_GE(nStep, 16);
    EXPECT_LE(nStep, 48);
    EXPECT_EQ(r0.topLeft(), QPoint(0, 0));
    EXPECT_EQ(r1.topLeft(), QPoint(nStep, nStep));
    EXPECT_EQ(r2.topLeft(), QPoint(2 * nStep, 2 * nStep));
    // All of one size; the last ends at the area's far corner.
    EXPECT_EQ(r0.size(), r1.size());
    EXPECT_EQ(r1.size(), r2.size());
    // With equal sizes and two steps before the last window, each is the area less two steps: in
    // an area 800 wide, a step of 30 leaves 740.
    EXPECT_EQ(r2.x() + r2.width(), AreaSize().width());
    EXPECT_EQ(r2.y() + r2.height(), AreaSize().height());
    EXPECT_GE(r2.width(), AreaSize().width() / 2);
    EXPECT_GE(r2.height(), AreaSize().height() / 2);
    EXPECT_EQ(m_pFrame->MDIGetActive(), v[1]);
    // QMdiArea lists the stacking order from the bottom up, so back() is the topmost window.
    EXPECT_EQ(m_pFrame->GetMDIClient()->GetArea()->subWindowList(QMdiArea::StackingOrder).back(), order[2]);
}

// Thirty windows with one minimised leave 29 to cascade. Even at a step of 16 the last would start
// 28 * 16 = 448 pixels down without a fresh start, too low for a window of half the height to fit
// in a frame 700 high. The cascade therefore has to return to the top corner.
TEST_F(MdiArrange, ALongListStartsAgainAtTheTopAndStaysHalfTheArea)
{
    for (int i = 0; i < 27; ++i) ASSERT_NE(m_pApp->OpenDocumentFile(nullptr), nullptr);
    Children()[0]->GetSubWindow()->showMinimized();
    // Taken after minimising, so it is the icon's place that the cascade must leave alone.
    QRect rcIcon = Children()[0]->GetSubWindow()->geometry();
    m_pFrame->MDICascade();
    std::vector<CMDIChildWnd*> v = Children();
    EXPECT_EQ(Children()[0]->GetSubWindow()->geometry(), rcIcon);   // minimised windows stay
    int nAtTop = 0;
    // Starts at 1 because window 0 is the minimised one.
    for (size_t i = 1; i < v.size(); ++i) {
        QRect r = v[i]->GetSubWindow()->geometry();
        EXPECT_GE(r.width(), AreaSize().width() / 2) << i;
        EXPECT_GE(r.height(), AreaSize().height() / 2) << i;
        EXPECT_LE(r.x() + r.width(), AreaSize().width()) << i;
        EXPECT_LE(r.y() + r.height(), AreaSize().height()) << i;
        if (r.topLeft() == QPoint(0, 0)) ++nAtTop;
    }
    // The first window always accounts for one; a second at the corner shows that the steps
    // started again.
    EXPECT_GE(nAtTop, 2);
}

// No idle work runs between the cascade and the checks, so the cascade itself must bring the
// captions back and take the corner buttons away.
TEST_F(MdiArrange, CascadeRestoresAMaximisedWindow)
{
    CMDIChildWnd* pActive = m_pFrame->MDIGetActive();
    pActive->GetSubWindow()->showMaximized();
    m_pFrame->MDICascade();
    for (CMDIChildWnd* p : Children()) {
        EXPECT_FALSE(p->GetSubWindow()->isMaximized());
        EXPECT_FALSE(Frameless(p));
    }
    EXPECT_EQ(CornerButton("afxChildRestore"), nullptr);
}

TEST_F(MdiArrange, AMaximisedWindowsCaptionMergesIntoTheMainFrames)
{
    CMDIChildWnd* pActive = m_pFrame->MDIGetActive();
    std::string strName = Caption(pActive);
    // The title reads the same before and after maximising, so the frameless flag and the corner
    // buttons are what tell the two states apart.
    EXPECT_EQ(Title(), "Quillmap - " + strName);
    EXPECT_EQ(CornerButton("afxChildClose"), nullptr);
    pActive->GetSubWindow()->showMaximized();
    AfxRunIdle();
    EXPECT_EQ(Title(), "Quillmap - " + strName);
    EXPECT_TRUE(Frameless(pActive));
    // The window's own area covers the whole work area: no caption is left in it.
    CRect rcWindow;
    pActive->GetWindowRect(&rcWindow);
    QWidget* pViewport = m_pFrame->GetMDIClient()->GetArea()->viewport();
    // GetWindowRect answers in screen coordinates, so the viewport's corner is mapped to the
    // screen before the two are compared.
    QPoint ptArea = pViewport->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(rcWindow, CRect(ptArea.x(), ptArea.y(), ptArea.x() + pViewport->width(), ptArea.y() + pViewport->height()));
    for (const char* psz : {"afxChildMinimize", "afxChildRestore", "afxChildClose", "afxChildSystemMenu"})
        EXPECT_NE(CornerButton(psz), nullptr) << psz;
    // The buttons at the right end of the menu bar, the icon at the left.
    QMenuBar* pBar = m_pFrame->GetMenuBar();
    ASSERT_NE(pBar->cornerWidget(Qt::TopRightCorner), nullptr);
    // A menu bar holds one widget in each corner. The right one is a container with the close
    // button inside it, while the left one is the system menu button itself.
    EXPECT_TRUE(pBar->cornerWidget(Qt::TopRightCorner)->isAncestorOf(CornerButton("afxChildClose")));
    EXPECT_EQ(pBar->cornerWidget(Qt::TopLeftCorner), CornerButton("afxChildSystemMenu"));
    // The button's position is relative to its container, so it is mapped to the bar before it is
    // compared with the bar's middle.
    EXPECT_GT(CornerButton("afxChildClose")->mapTo(pBar, QPoint(0, 0)).x(), pBar->width() / 2);

    // Restored by its button: the caption comes back, the buttons go.
    CornerButton("afxChildRestore")->click();
    AfxRunIdle();
    EXPECT_FALSE(pActive->GetSubWindow()->isMaximized());
    EXPECT_FALSE(Frameless(pActive));
    EXPECT_EQ(CornerButton("afxChildClose"), nullptr);
    EXPECT_EQ(Title(), "Quillmap - " + strName);
}

TEST_F(MdiArrange, TheNextWindowTakesTheMaximisedPlace)
{
    std::vector<CMDIChildWnd*> v = Children();
    m_pFrame->MDIGetActive()->GetSubWindow()->showMaximized();
    Key(Qt::CTRL | Qt::Key_F6);
    CMDIChildWnd* pActive = m_pFrame->MDIGetActive();
    EXPECT_TRUE(pActive->GetSubWindow()->isMaximized());
    EXPECT_EQ(Title(), "Quillmap - " + Caption(pActive));
    // Exactly one window may be frameless: the one that gave up the maximised place must have its
    // caption back.
    for (CMDIChildWnd* p : v) EXPECT_EQ(Frameless(p), p == pActive) << Caption(p);
    // Closing the maximised window leaves the next one maximised.
    CornerButton("afxChildClose")->click();
    AfxRunIdle();
    // The click must close only the active window, leaving two of the three; the checks after it
    // need one of them to be active.
    ASSERT_EQ(Children().size(), 2u);
    pActive = m_pFrame->MDIGetActive();
    ASSERT_NE(pActive, nullptr);
    EXPECT_TRUE(pActive->GetSubWindow()->isMaximized());
    for (CMDIChildWnd* p : Children()) EXPECT_EQ(Frameless(p), p == pActive) << Caption(p);
    EXPECT_EQ(Title(), "Quillmap - " + Caption(pActive));
    EXPECT_NE(CornerButton("afxChildClose"), nullptr);
}

// From v[2], the last opened, the next window wraps round to v[0], and with Shift the step goes
// back to v[2]. Ctrl+F4 then closes v[0].
TEST_F(MdiArrange, CtrlF4ClosesAndCtrlF6Cycles)
{
    std::vector<CMDIChildWnd*> v = Children();
    ASSERT_EQ(m_pFrame->MDIGetActive(), v[2]);
    Key(Qt::CTRL | Qt::Key_F6);
    EXPECT_EQ(m_pFrame->MDIGetActive(), v[0]);
    Key(Qt::CTRL | Qt::SHIFT | Qt::Key_F6);
    EXPECT_EQ(m_pFrame->MDIGetActive(), v[2]);
    Key(Qt::CTRL | Qt::Key_F6);
    EXPECT_EQ(m_pFrame->MDIGetActive(), v[0]);
    Key(Qt::CTRL | Qt::Key_F4);
    // Each document has one window here, so closing the window takes its document too: three
    // become two.
    EXPECT_EQ(CTestDoc::s_nLive, 2);
    std::vector<CMDIChildWnd*> vLeft = Children();
    EXPECT_EQ(vLeft, (std::vector<CMDIChildWnd*>{v[1], v[2]}));
    // Which of the two becomes active is left open; only that one does is required.
    EXPECT_NE(m_pFrame->MDIGetActive(), nullptr);
}

}  // namespace
