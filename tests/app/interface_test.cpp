// SPDX-License-Identifier: Apache-2.0
// The Chinese interface's loose ends: the document window's system menu
// named from the string table, the media kinds of the Open dialog, the
// floating tool bar's caption, Window → Close all, and message boxes standing
// on the window they belong to.
#include <QAccessible>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "framework/CmdUI.h"
#include "framework/Idle.h"
#include "framework/MiniDockFrameWnd.h"
#include "framework/MsgBox.h"
#include "framework/View.h"
#include "res/resource.h"
#include "tests/app/AppEnvironment.h"

using Interface = CAppTest;

// Works on the menu Qt itself builds for the subwindow, comparing the captions in menu order,
// mnemonics included.
TEST_F(Interface, TheSystemMenuOfADocumentWindowIsNamedFromTheStringTable)
{
    ASSERT_NE(OpenSample("h263_amr.3gp"), nullptr);
    QMdiSubWindow* pSub = Frame()->MDIGetActive()->GetSubWindow();
    ASSERT_NE(pSub, nullptr);
    std::vector<std::string> shown;
    // Hidden actions and separators are left out, so the list holds just what a user would see on
    // opening the menu.
    for (QAction* a : pSub->systemMenu()->actions())
        if (a->isVisible() && !a->isSeparator()) shown.push_back(a->text().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"恢复(&R)", "移动(&M)", "大小(&S)", "最小化(&N)", "最大化(&X)", "关闭(&C)"}));
}

TEST_F(Interface, TheOpenDialogOffersTheMediaKindsBeforeAllFiles)
{
    const std::vector<CString>& filters = theApp.m_arrOpenFilters;
    ASSERT_GE(filters.size(), 8u);
    const std::string& strAll = filters.front().str();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(strAll.rfind("ISO 媒体文件 (", 0), 0u) << strAll;
    // The search is case-sensitive, so "*.mp4" and "*.MP4" each need their own entry. The space
    // appended below makes the pattern end there: a pattern standing last, right before the
    // closing bracket, would not be found.
    for (const char* pszPattern : {"*.mp4", "*.MP4", "*.m4v", "*.m4a", "*.3gp", "*.3g2", "*.mov", "*.heic", "*.heif",
                                   "*.avif", "*.mj2", "*.MJ2"})
        EXPECT_NE(strAll.find(std::string(pszPattern) + " "), std::string::npos) << pszPattern;
    EXPECT_EQ(filters[1], "MP4 视频 (*.mp4 *.m4v *.MP4 *.M4V)");
    for (const CString& str : filters) EXPECT_EQ(str.str().back(), ')') << str.str();
}

TEST_F(Interface, TheFloatingToolBarIsCaptioned)
{
    CMainFrame* p = Frame();
    CRect rc;
    p->GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, and the floating place is given in them too: 40
    // right of and 60 below the main window's corner.
    p->FloatControlBar(&p->m_wndToolBar, CPoint(rc.left + 40, rc.top + 60), CBRS_ALIGN_TOP);
    AfxRunIdle();
    ASSERT_TRUE(p->m_wndToolBar.IsFloating());
    CString strCaption;
    p->m_wndToolBar.GetDockingFrame()->GetWindowText(strCaption);
    EXPECT_EQ(strCaption, "工具栏");
    // The main frame is shared with the tests that follow, so the bar goes back to the top side.
    p->DockControlBar(&p->m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    AfxRunIdle();
}

TEST_F(Interface, WindowCloseAllClosesEveryDocumentWindow)
{
    // Each call asks with a new state object, so an answer from before the windows opened or
    // closed cannot carry over.
    auto Enabled = [this] {
        CCmdUIState ui;
        ui.m_nID = ID_WINDOW_CLOSE_ALL;
        ui.DoUpdate(Frame(), TRUE);
        return ui.m_bEnabled;
    };
    EXPECT_FALSE(Enabled());
    ASSERT_NE(OpenSample("h263_amr.3gp"), nullptr);
    ASSERT_NE(OpenSample("mpeg4_aac.mp4"), nullptr);
    // A second window on the active document: two documents now have three windows, so closing all
    // has to deal with a document shown twice.
    Frame()->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    AfxRunIdle();
    ASSERT_EQ(Frame()->GetMDIChildren().size(), 3u);
    EXPECT_TRUE(Enabled());
    Frame()->SendMessage(WM_COMMAND, ID_WINDOW_CLOSE_ALL, 0);
    AfxRunIdle();
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
    // Documents are counted apart from windows, since a document could outlive its last window.
    EXPECT_EQ(theApp.GetOpenDocumentCount(), 0);
    EXPECT_FALSE(Enabled());
    EXPECT_EQ(TopItems(), std::vector<std::string>{"没有任何节点"});
}

TEST_F(Interface, AMessageBoxBelongsToTheWindowInUse)
{
    QWidget* pMain = Frame()->GetWidget()->window();
    pMain->activateWindow();
    // The window system may activate a window only after the call has returned; without the wait
    // the owner check would depend on timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(pMain));
    EXPECT_EQ(AfxGetMessageBoxOwner(), pMain);
    // Nothing active: the main window.
    QWidget* pActive = QApplication::activeWindow();
    QApplication::setActiveWindow(nullptr);
    // Clearing the active window may have no effect on some platforms, so the fallback is checked
    // only when none is really active.
    if (!QApplication::activeWindow()) {
        EXPECT_EQ(AfxGetMessageBoxOwner(), pMain);
    }
    if (pActive) pActive->activateWindow();
}

TEST_F(Interface, AScreenReaderReadsTheToolBarTheStatusBarAndThePicture)
{
    QAccessibleInterface* pBar = QAccessible::queryAccessibleInterface(Frame()->m_wndToolBar.GetWidget());
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->role(), QAccessible::ToolBar);
    EXPECT_EQ(pBar->text(QAccessible::Name).toStdString(), "工具栏");
    std::vector<std::string> buttons;
    // Children with another role, such as separators, are skipped; the names must still come in
    // the bar's order.
    for (int i = 0; i < pBar->childCount(); ++i)
        if (pBar->child(i)->role() == QAccessible::PushButton)
            buttons.push_back(pBar->child(i)->text(QAccessible::Name).toStdString());
    EXPECT_EQ(buttons, (std::vector<std::string>{"新建", "打开", "保存", "剪切", "复制", "粘贴", "打印", "关于"}));
    // Index 1 counts all children, not just buttons: it is "打开" only while "新建" alone stands
    // before it.
    EXPECT_EQ(pBar->child(1)->text(QAccessible::Description).toStdString(), "打开一个现有文档");

    AfxRunIdle();
    QAccessibleInterface* pStatus = QAccessible::queryAccessibleInterface(Frame()->m_wndStatusBar.GetWidget());
    ASSERT_NE(pStatus, nullptr);
    EXPECT_EQ(pStatus->role(), QAccessible::StatusBar);
    EXPECT_EQ(pStatus->text(QAccessible::Name).toStdString(), "状态栏");
    // Must hold before the panes are read, as child() gives null for an index out of range.
    ASSERT_EQ(pStatus->childCount(), 4);
    EXPECT_EQ(pStatus->child(0)->text(QAccessible::Name).toStdString(), "就绪");
    EXPECT_EQ(pStatus->child(1)->text(QAccessible::Name).toStdString(), "大写");

    // The picture, named after the box it shows.
    ASSERT_NE(OpenSample("h263_amr.3gp"), nullptr);
    CWnd* pView = Frame()->MDIGetActive()->GetActiveView();
    // RDW_UPDATENOW paints before the call returns, so the name is read from a view that has
    // already drawn its picture.
    pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    QAccessibleInterface* pPicture = QAccessible::queryAccessibleInterface(pView->GetClientWidget());
    ASSERT_NE(pPicture, nullptr);
    EXPECT_EQ(pPicture->role(), QAccessible::Graphic);
    EXPECT_EQ(pPicture->text(QAccessible::Name).toStdString(), "结构图：root");
}
