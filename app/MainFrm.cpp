#include "MainFrm.h"

#include <vector>

#include "Box.h"
#include "CmdUI.h"
#include "BoxTreeBar.h"
#include "CmdUI.h"
#include "DocTemplate.h"
#include "MyTesseryDoc.h"
#include "WinApp.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_COMMAND(ID_VIEW_BOXTREEBAR, OnViewBoxTreeBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BOXTREEBAR, OnUpdateViewBoxTreeBar)
    ON_COMMAND(ID_VIEW_STANDARD_RULES, OnViewStandardRules)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STANDARD_RULES, OnUpdateViewStandardRules)
END_MESSAGE_MAP()

namespace {

const UINT kIndicators[] = {
    ID_SEPARATOR,   // the message pane
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // The tree bar goes before the two bars held by value.
    delete m_pTreeBar;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;

    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, (int)(sizeof(kIndicators) / sizeof(kIndicators[0]))))
        return -1;

    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);

    if (!m_pTreeBar) m_pTreeBar = new CBoxTreeBar(this);
    if (!m_pTreeBar->Create("数据浏览条", this, CSize(200, 200), TRUE, IDW_BOXTREEBAR,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP))
        return -1;
    m_pTreeBar->SetBarStyle(m_pTreeBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_pTreeBar->EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(m_pTreeBar, AFX_IDW_DOCKBAR_LEFT);
    return 0;
}

void CMainFrame::FillBoxTree(CBox* pRoot)
{
    if (m_pTreeBar) m_pTreeBar->FillTree(pRoot);
}

void CMainFrame::ClearBoxTree()
{
    if (m_pTreeBar) m_pTreeBar->ClearTree();
}

void CMainFrame::OnViewBoxTreeBar()
{
    // Its close box hides it, and nothing else would bring it back.
    if (m_pTreeBar && m_pTreeBar->m_hWnd) ShowControlBar(m_pTreeBar, !m_pTreeBar->IsVisible(), FALSE);
}

void CMainFrame::OnUpdateViewBoxTreeBar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pTreeBar && m_pTreeBar->m_hWnd);
    pCmdUI->SetCheck(m_pTreeBar && m_pTreeBar->IsVisible());
}

void CMainFrame::OnMDIChildActivated(CMDIChildWnd* pActive)
{
    // The tree bar's items point into the listed document's boxes. A window
    // that becomes active refills the bar; when the last one goes, the bar
    // goes back to its placeholder before that window's document is destroyed.
    if (!pActive) {
        ClearBoxTree();
        FillBoxTree(nullptr);
    }
}

void CMainFrame::OnViewStandardRules()
{
    CMyTesseryDoc::SetStandardRules(!CMyTesseryDoc::IsStandardRulesSet());
    // The bar's items point into the trees about to be replaced.
    ClearBoxTree();
    FillBoxTree(nullptr);
    for (CDocTemplate* pTemplate : AfxGetApp()->GetDocTemplates()) {
        std::vector<CDocument*> docs = pTemplate->GetDocuments();
        for (CDocument* pDoc : docs)
            if (CMyTesseryDoc* pBoxDoc = dynamic_cast<CMyTesseryDoc*>(pDoc)) pBoxDoc->Rescan();
    }
    CFrameWnd* pFrame = GetActiveFrame();
    CMyTesseryDoc* pActive = pFrame && pFrame != this ? dynamic_cast<CMyTesseryDoc*>(pFrame->GetActiveDocument()) : nullptr;
    if (pActive) {
        ClearBoxTree();
        FillBoxTree(pActive->m_pRoot);
    }
}

void CMainFrame::OnUpdateViewStandardRules(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(CMyTesseryDoc::IsStandardRulesSet() ? 1 : 0);
}

void CMainFrame::OnBoxChosen(CString& strPath)
{
    CFrameWnd* pFrame = GetActiveFrame();
    if (!pFrame) return;
    CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(pFrame->GetActiveDocument());
    if (!pDoc) return;
    if (strPath.IsEmpty() || !pDoc->m_pRoot)
        pDoc->m_pSelectedBox = nullptr;
    else
        pDoc->m_pSelectedBox = pDoc->m_pRoot->FindByPath(strPath.GetString());
    pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
