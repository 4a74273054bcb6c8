// SPDX-License-Identifier: Apache-2.0
#include "app/ChildFrm.h"

#include "app/MainFrm.h"
#include "document/MyTesseryDoc.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
END_MESSAGE_MAP()

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (!bActivate) return;
    CMainFrame* pMainFrame = dynamic_cast<CMainFrame*>(GetParentFrame());
    CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(GetActiveDocument());
    if (!pMainFrame || !pDoc) return;
    pMainFrame->ClearBoxTree();
    pMainFrame->FillBoxTree(pDoc->m_pRoot);
    pMainFrame->ShowScanNote(pDoc);
}
