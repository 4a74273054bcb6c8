// SPDX-License-Identifier: Apache-2.0
// The program's document windows and the keys that move between them: F6 of
// its accelerator table round the panes, and beside it the desktop's Ctrl+F6
// and Ctrl+F4 round the windows.
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>

#include "tests/app/AppEnvironment.h"
#include "framework/Idle.h"
#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "framework/View.h"
#include "treebar/BoxDetailsBar.h"
#include "treebar/BoxTreeBar.h"

namespace {

// Opens three sample files before each test, so the last one opened is the active window, then
// sends key strokes to the main frame and compares the active child's title with the file name
// expected. Key() runs the idle work after each stroke, so the checks that follow see the settled
// state. With no child window left, ActiveName() gives "(none)" instead of using a null pointer.
class DocumentWindows : public CAppTest {
protected:
    void SetUp() override
    {
        CAppTest::SetUp();
        for (const char* psz : {"h263_amr.3gp", "mpeg4_aac.mp4", "h263_aac.3gp"}) ASSERT_NE(OpenSample(psz), nullptr);
        Frame()->GetWidget()->activateWindow();
        // Waits for activation, because key strokes sent to an inactive window may not trigger its
        // shortcuts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()->GetWidget()));
    }
    std::string ActiveName()
    {
        CMDIChildWnd* p = Frame()->MDIGetActive();
        CString str;
        if (p) p->GetWindowText(str);
        return p ? str.str() : "(none)";
    }
    void Key(QKeyCombination key)
    {
        QTest::keyClick(Frame()->GetWidget(), key.key(), key.keyboardModifiers());
        AfxRunIdle();
    }
};

TEST_F(DocumentWindows, F6GoesRoundThePanesAndCtrlF6RoundTheWindows)
{
    // F6, the next pane: the document window, the tree bar, the details bar,
    // and round again; Shift+F6 the other way. The window stays the active one.
    ASSERT_EQ(ActiveName(), "h263_aac.3gp");
    CWnd* pView = Frame()->MDIGetActive()->GetActiveView();
    CWnd* pTree = &TreeBar()->m_wndTree;
    CWnd* pFields = &Frame()->GetBoxDetailsBar()->m_wndFields;
    pView->SetFocus();
    for (CWnd* pWant : {pTree, pFields, pView, pTree}) {
        Key(Qt::Key_F6);
        EXPECT_EQ(CWnd::GetFocus(), pWant);
        EXPECT_TRUE(pWant->GetWidget()->hasFocus() || pWant->GetClientWidget()->hasFocus());
    }
    Key(Qt::SHIFT | Qt::Key_F6);
    EXPECT_EQ(CWnd::GetFocus(), pView);
    Key(Qt::SHIFT | Qt::Key_F6);
    EXPECT_EQ(CWnd::GetFocus(), pFields);
    EXPECT_EQ(ActiveName(), "h263_aac.3gp");
    // A hidden bar is passed over.
    Frame()->ShowControlBar(Frame()->GetBoxDetailsBar(), FALSE, FALSE);
    pView->SetFocus();
    Key(Qt::Key_F6);
    Key(Qt::Key_F6);
    EXPECT_EQ(CWnd::GetFocus(), pView);
    Frame()->ShowControlBar(Frame()->GetBoxDetailsBar(), TRUE, FALSE);

    // The desktop's Ctrl+F6 and Ctrl+Shift+F6 go to the next and the previous window.
    Key(Qt::CTRL | Qt::Key_F6);
    EXPECT_EQ(ActiveName(), "h263_amr.3gp");
    Key(Qt::CTRL | Qt::Key_F6);
    EXPECT_EQ(ActiveName(), "mpeg4_aac.mp4");
    Key(Qt::CTRL | Qt::SHIFT | Qt::Key_F6);
    EXPECT_EQ(ActiveName(), "h263_amr.3gp");
}

TEST_F(DocumentWindows, CtrlF4ClosesTheActiveWindowAndItsFile)
{
    Key(Qt::CTRL | Qt::Key_F4);
    EXPECT_EQ(theApp.GetOpenDocumentCount(), 2);
    EXPECT_NE(ActiveName(), "h263_aac.3gp");
    Key(Qt::CTRL | Qt::Key_F4);
    Key(Qt::CTRL | Qt::Key_F4);
    EXPECT_EQ(theApp.GetOpenDocumentCount(), 0);
    EXPECT_EQ(ActiveName(), "(none)");
    Key(Qt::CTRL | Qt::Key_F4);   // nothing left to close
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DocumentWindows, MaximisedTheMainTitleNamesTheFile)
{
    Frame()->MDIGetActive()->GetSubWindow()->showMaximized();
    AfxRunIdle();
    CString str;
    Frame()->GetWindowText(str);
    EXPECT_EQ(str.str(), "Quillmap - h263_aac.3gp");
    // Switching must carry the maximised state over to the next window.
    Key(Qt::CTRL | Qt::Key_F6);
    Frame()->GetWindowText(str);
    EXPECT_EQ(str.str(), "Quillmap - h263_amr.3gp");
    EXPECT_TRUE(Frame()->MDIGetActive()->GetSubWindow()->isMaximized());
}

}  // namespace
