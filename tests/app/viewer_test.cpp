// SPDX-License-Identifier: Apache-2.0
// The viewer end to end: start-up, opening files, the tree bar following the
// active window, a chosen box becoming the picture.
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include "tests/app/AppEnvironment.h"
#include "boxmodel/Box.h"
#include "treebar/BoxTreeBar.h"
#include "framework/ControlBar.h"
#include "framework/DockContext.h"
#include "framework/Menu.h"
#include "framework/Idle.h"
#include "framework/WinApp.h"
#include "app/MainFrm.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "framework/RecordingDC.h"
#include "res/resource.h"

namespace {

using Viewer = CAppTest;

// Double-clicks an item the way the control reports it: select, then the
// reflected notification.
void DoubleClick(CBoxTreeBar* pBar, HTREEITEM hItem)
{
    pBar->m_wndTree.SelectItem(hItem);
    NMHDR nm{};
    nm.code = NM_DBLCLK;
    LRESULT lResult = -1;
    pBar->m_wndTree.OnDblClk(&nm, &lResult);
}

HTREEITEM FindRootChild(CTreeCtrl& tree, const char* pszText)
{
    for (HTREEITEM h = tree.GetChildItem(tree.GetRootItem()); h; h = tree.GetNextSiblingItem(h))
        if (tree.GetItemText(h) == pszText) return h;
    return nullptr;
}

// The first box the view draws, and its label: the outermost rectangle.
std::pair<CRect, std::string> OutermostBox(CMyTesseryView* pView)
{
    CRecordingDC dc;
    dc.SetWindow(pView);
    pView->OnDraw(&dc);
    auto rects = dc.GetCalls(DCOp::Rectangle);
    std::string strLabel;
    for (const CDCCall& call : dc.GetCalls(DCOp::DrawText))
        if (call.m_nFormat == DT_BOTTOM) {
            strLabel = call.m_strText.str();
            break;
        }
    return {rects.empty() ? CRect() : rects[0].m_rc, strLabel};
}

}  // namespace

TEST_F(Viewer, StartsWithItsBarsAndNoDocument)
{
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
    CString strTitle;
    Frame()->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, "Quillmap");
    EXPECT_EQ(TopItems(), std::vector<std::string>{"没有任何节点"});
    CString strBar;
    TreeBar()->GetWindowText(strBar);
    EXPECT_EQ(strBar, "数据浏览条");
    // The tree bar sits in the left dock bar, the tool bar in the top one.
    EXPECT_EQ(TreeBar()->GetParent()->GetDlgCtrlID(), (int)AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(Frame()->m_wndToolBar.GetParent()->GetDlgCtrlID(), (int)AFX_IDW_DOCKBAR_TOP);
    EXPECT_TRUE(Frame()->m_wndStatusBar.IsWindowVisible());
}

TEST_F(Viewer, OpeningAFileListsItsBoxes)
{
    CMyTesseryDoc* pDoc = OpenSample("h263_amr.3gp");
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetBoxCount(), 40);
    EXPECT_EQ(TopItems(), std::vector<std::string>{"root"});
    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"ftyp", "moov", "mdat"}));
    CString strTitle;
    Frame()->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, "Quillmap - h263_amr.3gp");
}

TEST_F(Viewer, ADoubleClickedBoxBecomesThePicture)
{
    CMyTesseryDoc* pDoc = OpenSample("h263_amr.3gp");
    ASSERT_NE(pDoc, nullptr);
    CMyTesseryView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    CRect rcClient;
    pView->GetClientRect(&rcClient);
    EXPECT_EQ(OutermostBox(pView).second, "root");

    CTreeCtrl& tree = TreeBar()->m_wndTree;
    DoubleClick(TreeBar(), FindRootChild(tree, "moov"));
    ASSERT_NE(pDoc->m_pSelectedBox, nullptr);
    EXPECT_EQ(pDoc->m_pSelectedBox->GetPath(), "/1");
    auto box = OutermostBox(pView);
    EXPECT_EQ(box.first, rcClient);
    EXPECT_EQ(box.second, "moov");

    // The root item brings the whole tree back.
    DoubleClick(TreeBar(), tree.GetRootItem());
    EXPECT_EQ(pDoc->m_pSelectedBox, nullptr);
    EXPECT_EQ(OutermostBox(pView).second, "root");

    // A path that names no box leaves no selection.
    CString strPath("/9/0");
    Frame()->OnBoxChosen(strPath);
    EXPECT_EQ(pDoc->m_pSelectedBox, nullptr);
}

TEST_F(Viewer, EachActiveWindowListsItsOwnDocument)
{
    CMyTesseryDoc* pFirst = OpenSample("h263_amr.3gp");
    ASSERT_NE(pFirst, nullptr);
    CMDIChildWnd* pFirstFrame = Frame()->MDIGetActive();
    CMyTesseryDoc* pSecond = OpenSample("mpeg4_aac.mp4");
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"ftyp", "moov", "free", "mdat"}));

    Frame()->MDIActivate(pFirstFrame);
    AfxRunIdle();
    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"ftyp", "moov", "mdat"}));

    // A second window on the first document lists the same tree.
    Frame()->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    AfxRunIdle();
    EXPECT_EQ(pFirst->GetViewCount(), 2);
    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"ftyp", "moov", "mdat"}));
    EXPECT_EQ(TopItems().size(), 1u);   // cleared before each fill
}

TEST_F(Viewer, EachDocumentKeepsItsSelection)
{
    CMyTesseryDoc* pFirst = OpenSample("h263_amr.3gp");
    CMDIChildWnd* pFirstFrame = Frame()->MDIGetActive();
    CString strPath("/1");
    Frame()->OnBoxChosen(strPath);
    CMyTesseryDoc* pSecond = OpenSample("mpeg4_aac.mp4");
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_EQ(pSecond->m_pSelectedBox, nullptr);
    Frame()->MDIActivate(pFirstFrame);
    AfxRunIdle();
    ASSERT_NE(pFirst->m_pSelectedBox, nullptr);
    EXPECT_EQ(OutermostBox(ActiveView()).second, "moov");
}

TEST_F(Viewer, ClosingTheLastWindowEmptiesTheTreeBar)
{
    CMyTesseryDoc* pDoc = OpenSample("h263_amr.3gp");
    ASSERT_NE(pDoc, nullptr);
    pDoc->OnCloseDocument();
    AfxRunIdle();
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
    EXPECT_EQ(TopItems(), std::vector<std::string>{"没有任何节点"});
    // A double-click now reaches no box and changes nothing.
    DoubleClick(TreeBar(), TreeBar()->m_wndTree.GetRootItem());
    EXPECT_EQ(TopItems(), std::vector<std::string>{"没有任何节点"});
}

TEST_F(Viewer, ClosingTheListedDocumentListsTheWindowThatBecomesActive)
{
    CMyTesseryDoc* pFirst = OpenSample("h263_amr.3gp");
    CMyTesseryDoc* pSecond = OpenSample("mpeg4_aac.mp4");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    pSecond->OnCloseDocument();
    AfxRunIdle();
    ASSERT_EQ(Frame()->GetMDIChildren().size(), 1u);
    EXPECT_TRUE(TreeBar()->IsListing(pFirst->m_pRoot));
    pFirst->OnCloseDocument();
    AfxRunIdle();
    EXPECT_EQ(TopItems(), std::vector<std::string>{"没有任何节点"});
}

TEST_F(Viewer, ANewDocumentListsThePlaceholder)
{
    Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    AfxRunIdle();
    ASSERT_EQ(Frame()->GetMDIChildren().size(), 1u);
    EXPECT_EQ(TopItems(), std::vector<std::string>{"没有任何节点"});
    auto box = OutermostBox(ActiveView());
    EXPECT_EQ(box.second, "");   // no box: only the caption
}

TEST_F(Viewer, AFileThatFailsToOpenLeavesNoWindow)
{
    EXPECT_EQ(OpenSample("no-such-file.mp4"), nullptr);
    EXPECT_TRUE(Frame()->GetMDIChildren().empty());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(TopItems(), std::vector<std::string>{"没有任何节点"});
}

TEST_F(Viewer, APaintCoversTheCaptionWithTheOuterRectangle)
{
    // The picture needs room beside both docking bars: a main window as wide
    // as a desktop gives it, for this test only.
    struct CRoomyFrame {
        CWnd* p;
        CRect rc;
        explicit CRoomyFrame(CWnd* pFrame) : p(pFrame)
        {
            p->GetWindowRect(&rc);
            p->MoveWindow(rc.left, rc.top, 1200, 800);
            AfxRunIdle();
        }
        ~CRoomyFrame()
        {
            p->MoveWindow(rc);
            AfxRunIdle();
        }
    } roomy(Frame());
    ASSERT_NE(OpenSample("h263_amr.3gp"), nullptr);
    CMyTesseryView* pView = ActiveView();
    pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const QImage& image = pView->GetBackingImage();
    CRect rc = pView->GetClientRectInWindow();
    auto black = [&](int x, int y) { return (image.pixel(rc.left + x, rc.top + y) & 0xFFFFFF) == 0; };
    // The root's outline runs along the client area's edges (its label's
    // white frame sits over the top-left corner).
    EXPECT_TRUE(black(0, rc.Height() / 2));
    EXPECT_TRUE(black(0, rc.Height() - 1));
    EXPECT_TRUE(black(rc.Width() - 1, rc.Height() / 2));
    EXPECT_TRUE(black(rc.Width() / 2, 0));
    // Where the caption's text would run on past the "root" label, above the
    // children, everything is white: the root's fill covered the caption.
    int nBlack = 0;
    for (int x = 60; x < 200; ++x)
        for (int y = 1; y < 6; ++y) nBlack += black(x, y);
    EXPECT_EQ(nBlack, 0);
}

TEST_F(Viewer, PrintsTheMapOnThePrintablePage)
{
    ASSERT_NE(OpenSample("h263_amr.3gp"), nullptr);
    QTemporaryDir dir;
    QString strPdf = dir.filePath("map.pdf");
    QPrinter* pPrinter = AfxGetApp()->GetPrinter();
    pPrinter->setOutputFormat(QPrinter::PdfFormat);
    pPrinter->setOutputFileName(strPdf);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    QFile file(strPdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n"), 1);   // the map prints on one page
    EXPECT_TRUE(m_messages.empty());

    // On a page there is no window: the area is the printable page.
    CRecordingDC dc;
    dc.SetPrinting(true);
    dc.SetSurfaceRect(CRect(0, 0, 1200, 1700));
    ActiveView()->OnDraw(&dc);
    auto rects = dc.GetCalls(DCOp::Rectangle);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects[0].m_rc, CRect(0, 0, 1200, 1700));
}

namespace {

TEST_F(Viewer, TheViewMenuBringsTheClosedTreeBarBack)
{
    CMenu* pView = Frame()->GetMenu()->FindPopupOf(ID_VIEW_BOXTREEBAR);
    ASSERT_NE(pView, nullptr);
    QAction* pItem = pView->FindAction(ID_VIEW_BOXTREEBAR);
    ASSERT_NE(pItem, nullptr);
    auto Checked = [&] {
        emit pView->GetQMenu()->aboutToShow();
        return pItem->isChecked();
    };
    CString strPrompt;
    Frame()->GetMessageString(ID_VIEW_BOXTREEBAR, strPrompt);
    EXPECT_EQ(strPrompt, "显示或隐藏数据浏览条");
    CBoxTreeBar* pBar = TreeBar();
    EXPECT_TRUE(Checked());
    // The close box hides it.
    pBar->OnNcLButtonDown(HTSYSMENU, CPoint());
    pBar->OnNcLButtonUp(HTSYSMENU, CPoint());
    AfxRunIdle();
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_FALSE(Checked());
    pItem->trigger();
    QCoreApplication::sendPostedEvents();
    AfxRunIdle();
    EXPECT_TRUE(pBar->IsVisible());
    EXPECT_TRUE(pBar->GetDockingFrame()->IsWindowVisible());
    EXPECT_TRUE(Checked());
    // Back in its place for the tests after this one.
    if (pBar->IsFloating()) pBar->m_pDockContext->ToggleDocking();
    EXPECT_EQ(pBar->GetParent()->GetDlgCtrlID(), (int)AFX_IDW_DOCKBAR_LEFT);
}

}  // namespace
