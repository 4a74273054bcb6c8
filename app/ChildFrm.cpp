// SPDX-License-Identifier: Apache-2.0
#include "app/ChildFrm.h"

#include <QMdiSubWindow>

#include "app/FrameLayout.h"
#include "app/MainFrm.h"
#include "document/MyTesseryDoc.h"
#include "framework/QtConvert.h"

// Places a document window when it is first shown and passes each activation on to the main frame.
// ActivateFrame lays the bars out before it measures the client area, and OnMDIActivate hands over
// the document once both casts succeed. Covers compares the subwindow's geometry with a given
// room.
IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
END_MESSAGE_MAP()

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CChildFrame::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // A window already visible is not placed again, so a size the user gave it stays. True also
    // implies pFrame is not null, which the code below the early return relies on.
    bool bOnly = pFrame && pFrame->GetMDIChildren().size() == 1 && !IsWindowVisible();
    if (!bOnly || nCmdShow != -1) {
        CMDIChildWnd::ActivateFrame(nCmdShow);
        return;
    }
    // The bars' layout may still wait for idle time: the room is what it leaves.
    pFrame->RecalcLayout();
    CRect rcRoom;
    pFrame->GetMDIClient()->GetClientRect(&rcRoom);
    if (!rcRoom.IsRectEmpty()) MoveWindow(rcRoom);
    CMDIChildWnd::ActivateFrame(nCmdShow);
    // Maximising comes last, after the window has its normal size and is active.
    if (WereDocumentsMaximized()) pFrame->MDIMaximize(this);
}

bool CChildFrame::Covers(const CRect& rcRoom) const
{
    QMdiSubWindow* pSub = GetSubWindow();
    return pSub && !pSub->isMaximized() && !pSub->isMinimized() && FromQRect(pSub->geometry()) == rcRoom;
}

void CChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (!bActivate) return;
    CMainFrame* pMainFrame = dynamic_cast<CMainFrame*>(GetParentFrame());
    CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(GetActiveDocument());
    if (!pMainFrame || !pDoc) return;
    pMainFrame->OnActiveDocChanged(pDoc);
}
