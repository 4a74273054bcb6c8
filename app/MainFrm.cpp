// SPDX-License-Identifier: Apache-2.0
#include "app/MainFrm.h"

#include <vector>

#include "app/ChildFrm.h"
#include "app/CompareFrame.h"
#include "app/FrameLayout.h"
#include "boxmodel/Box.h"
#include "boxmodel/samples/TrackBoxes.h"
#include "treebar/BoxDetailsBar.h"
#include "treebar/BoxTreeBar.h"
#include "treebar/SamplesBar.h"
#include "treebar/FindResultsBar.h"
#include "document/BoxProblems.h"
#include "treebar/ProblemsBar.h"
#include "framework/Accessible.h"
#include "framework/CmdUI.h"
#include "framework/View.h"
#include "framework/DocTemplate.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "framework/WinApp.h"
#include "res/resource.h"

// Builds the main window with its bars and passes choices and commands between them and the
// documents. OnCreate makes the bars; OnActiveDocChanged then points the five held by pointer at
// one document. What the user picks in a bar comes back through the sink overrides, which pass it
// to the active document or to the details bar. Those five pointers are null until OnCreate
// reaches them, so the handlers test them before use. The two note strings are shared by the
// methods that write them and by SetMessageText, which decides which one the status bar shows.
IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

static_assert(ID_VIEW_BOXDETAILSBAR == ID_VIEW_BOXTREEBAR + 1, "the docking bars' View items are one range");

// The range macros hand the command ID to the handler, so one pair of functions can serve several
// bars. That is why even a single ID is written as a range from itself to itself.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_COMMAND_RANGE(ID_VIEW_BOXTREEBAR, ID_VIEW_BOXDETAILSBAR, OnViewDockingBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_BOXTREEBAR, ID_VIEW_BOXDETAILSBAR, OnUpdateViewDockingBar)
    ON_COMMAND_RANGE(ID_VIEW_SAMPLESBAR, ID_VIEW_SAMPLESBAR, OnViewDockingBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_SAMPLESBAR, ID_VIEW_SAMPLESBAR, OnUpdateViewDockingBar)
    ON_COMMAND(ID_TRACK_SAMPLES, OnTrackSamples)
    ON_UPDATE_COMMAND_UI(ID_TRACK_SAMPLES, OnUpdateTrackSamples)
    ON_COMMAND(ID_VIEW_STANDARD_RULES, OnViewStandardRules)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STANDARD_RULES, OnUpdateViewStandardRules)
    ON_COMMAND(ID_FILE_COMPARE, OnFileCompare)
    ON_COMMAND(ID_VIEW_BYTEMAP, OnViewByteMap)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BYTEMAP, OnUpdateViewByteMap)
    ON_COMMAND(ID_NEXT_PANE, OnFocusNextPane)
    ON_COMMAND(ID_PREV_PANE, OnFocusPrevPane)
    ON_UPDATE_COMMAND_UI_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnUpdateFocusPane)
    ON_COMMAND(ID_WINDOW_CLOSE_ALL, OnWindowCloseAll)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CLOSE_ALL, OnUpdateWindowCloseAll)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_COMMAND_RANGE(ID_VIEW_FINDRESULTSBAR, ID_VIEW_FINDRESULTSBAR, OnViewDockingBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_FINDRESULTSBAR, ID_VIEW_FINDRESULTSBAR, OnUpdateViewDockingBar)
    ON_COMMAND_RANGE(ID_VIEW_PROBLEMSBAR, ID_VIEW_PROBLEMSBAR, OnViewDockingBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_PROBLEMSBAR, ID_VIEW_PROBLEMSBAR, OnUpdateViewDockingBar)
    ON_COMMAND(ID_EDIT_FIND_BOX, OnEditFindBox)
    ON_COMMAND(ID_EDIT_FIND_NEXT_BOX, OnEditFindNextBox)
    ON_COMMAND(ID_EDIT_FIND_PREV_BOX, OnEditFindPrevBox)
    ON_COMMAND(ID_EDIT_GOTO_OFFSET, OnEditGotoOffset)
    ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_FIND_BOX, ID_EDIT_FIND_PREV_BOX, OnUpdateEditFind)
    ON_UPDATE_COMMAND_UI(ID_EDIT_GOTO_OFFSET, OnUpdateEditGotoOffset)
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
    // The docking bars go before the two bars held by value; the tree bar
    // reports to the details bar, so it goes first, and so do the samples.
    delete m_pTreeBar;
    // Deleting a null pointer does nothing, so a frame whose OnCreate stopped halfway goes through
    // the same lines.
    delete m_pSamplesBar;
    delete m_pDetailsBar;
    delete m_pResultsBar;
    delete m_pProblemsBar;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE;
}

// Each bar goes through the same order: its window is created, then told which sides it may dock
// on, then docked. A return of -1 makes the creation of the whole frame fail; bar objects
// allocated by then stay in their members for the destructor to free.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;

    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    // The caption of the floating tool bar, and its name for screen readers.
    m_wndToolBar.SetWindowText("工具栏");

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, (int)(sizeof(kIndicators) / sizeof(kIndicators[0]))))
        return -1;
    // Its window text is the message pane's.
    AfxSetAccessibleName(&m_wndStatusBar, CString("状态栏"));

    // Docking has to be enabled on both sides, for the bar and for the frame, before
    // DockControlBar can place it.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);

    // The pointer is tested first so that a bar object that already exists is used again and not
    // leaked.
    if (!m_pTreeBar) m_pTreeBar = new CBoxTreeBar(this, this);
    if (!m_pTreeBar->Create("数据浏览条", this, CSize(200, 200), TRUE, IDW_BOXTREEBAR,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP))
        return -1;
    // The flags are added to the style the bar already has, so what Create set is kept.
    m_pTreeBar->SetBarStyle(m_pTreeBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_pTreeBar->EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(m_pTreeBar, AFX_IDW_DOCKBAR_LEFT);

    // The details bar: the same kind of bar, at the right; narrow enough to
    // leave the picture room in a small main window.
    if (!m_pDetailsBar) m_pDetailsBar = new CBoxDetailsBar;
    if (!m_pDetailsBar->Create("节点详情", this, CSize(360, 400), TRUE, IDW_BOXDETAILSBAR,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP))
        return -1;
    m_pDetailsBar->SetBarStyle(m_pDetailsBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_pDetailsBar->EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(m_pDetailsBar, AFX_IDW_DOCKBAR_RIGHT);

    // The samples bar: at the bottom, hidden until the View menu or a track
    // box asks for it.
    if (!m_pSamplesBar) m_pSamplesBar = new CSamplesBar(this);
    // WS_VISIBLE is left out, unlike for the tree and details bars. The bar is still docked before
    // it is hidden, so it has its place at the bottom when it is first shown.
    if (!m_pSamplesBar->Create("样本", this, CSize(600, 300), TRUE, IDW_SAMPLESBAR, WS_CHILD | CBRS_TOP)) return -1;
    m_pSamplesBar->SetBarStyle(m_pSamplesBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_pSamplesBar->EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(m_pSamplesBar, AFX_IDW_DOCKBAR_BOTTOM);
    ShowControlBar(m_pSamplesBar, FALSE, FALSE);
    // The boxes found: below, hidden until something is looked for.
    if (!m_pResultsBar) m_pResultsBar = new CFindResultsBar(this);
    if (!m_pResultsBar->Create("查找结果", this, CSize(400, 160), TRUE, IDW_FINDRESULTSBAR, WS_CHILD | CBRS_TOP))
        return -1;
    m_pResultsBar->SetBarStyle(m_pResultsBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_pResultsBar->EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(m_pResultsBar, AFX_IDW_DOCKBAR_BOTTOM);
    ShowControlBar(m_pResultsBar, FALSE, FALSE);

    // What the checks found: below as well, hidden until asked for (the
    // status bar tells how many errors and warnings there are).
    if (!m_pProblemsBar) m_pProblemsBar = new CProblemsBar(this);
    if (!m_pProblemsBar->Create("问题", this, CSize(400, 160), TRUE, IDW_PROBLEMSBAR, WS_CHILD | CBRS_TOP))
        return -1;
    m_pProblemsBar->SetBarStyle(m_pProblemsBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_pProblemsBar->EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(m_pProblemsBar, AFX_IDW_DOCKBAR_BOTTOM);
    ShowControlBar(m_pProblemsBar, FALSE, FALSE);
    return 0;
}

void CMainFrame::RecalcLayout(BOOL bNotify)
{
    // A nested call, or one made before the MDI client has a window, goes straight to the base:
    // either the outer call does the refitting or there is no client area to measure.
    if (m_bInRecalcLayout || !m_wndMDIClient.m_hWnd) {
        CMDIFrameWnd::RecalcLayout(bNotify);
        return;
    }
    CRect rcBefore, rcAfter;
    m_wndMDIClient.GetClientRect(&rcBefore);
    // Which windows fill the area must be settled before the base call, since Covers compares with
    // the old rectangle. Handles are kept, not pointers, and are looked up again after the layout,
    // so one that no longer yields a window is skipped.
    std::vector<HWND> covering;
    for (CMDIChildWnd* pChild : GetMDIChildren())
        if (CChildFrame* pFrame = DYNAMIC_DOWNCAST(CChildFrame, pChild); pFrame && pFrame->Covers(rcBefore))
            covering.push_back(pFrame->m_hWnd);
    CMDIFrameWnd::RecalcLayout(bNotify);
    m_wndMDIClient.GetClientRect(&rcAfter);
    // If the client area grows from 800 by 600 to 1000 by 600, a child that covered the first is
    // moved to fill the second. An unchanged area needs no move, and an empty one would shrink the
    // children to nothing.
    if (rcAfter == rcBefore || rcAfter.IsRectEmpty()) return;
    for (HWND hWnd : covering)
        if (CWnd* pWnd = CWnd::FromHandle(hWnd)) pWnd->MoveWindow(rcAfter);
}

void CMainFrame::OnClose()
{
    // The layout is read from live windows, so it is saved before the base handler, which may
    // destroy them.
    SaveFrameLayout(this);
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnActiveDocChanged(CMyTesseryDoc* pDoc)
{
    // Each bar holds what it shows of a tree: no order to keep here.
    if (m_pTreeBar) m_pTreeBar->Observe(pDoc);
    if (m_pDetailsBar) m_pDetailsBar->Observe(pDoc);
    if (m_pSamplesBar) m_pSamplesBar->Observe(pDoc);
    if (m_pResultsBar) m_pResultsBar->Observe(pDoc);
    if (m_pProblemsBar) m_pProblemsBar->Observe(pDoc);
    // The find note belongs to the document just left. It is cleared before ShowScanNote, because
    // SetMessageText would otherwise prefer it to the new document's scan note.
    m_strFindNote.Empty();
    ShowScanNote(pDoc);
}

// Rebuilds the note from scratch on each call, so a null document, or one with nothing to report,
// leaves it empty and the plain idle message returns.
void CMainFrame::ShowScanNote(const CMyTesseryDoc* pDoc)
{
    m_strScanNote = pDoc ? pDoc->GetScanNote() : CString();
    const CBoxProblems* pProblems = pDoc ? pDoc->GetProblems().get() : nullptr;
    if (pProblems && (pProblems->GetErrorCount() > 0 || pProblems->GetWarningCount() > 0)) {
        CString strCount;
        strCount.Format("检查发现 %lld 个错误、%lld 个警告（查看 → 问题）", (long long)pProblems->GetErrorCount(),
                        (long long)pProblems->GetWarningCount());
        // With a scan note, 2 errors and 1 warning, the line holds the scan note, a semicolon and
        // then the two counts; without a scan note it holds the counts alone.
        m_strScanNote = m_strScanNote.IsEmpty() ? strCount : m_strScanNote + "；" + strCount;
    }
    // Setting the idle message again makes the status bar take up the changed note.
    SetMessageText(AFX_IDS_IDLEMESSAGE);
}

// Recognises the idle message by comparing its text with the loaded string, and only then puts a
// note in its place. Other messages, and null, go on to the base unchanged. When both notes are
// set, the find note wins.
void CMainFrame::SetMessageText(LPCTSTR lpszText)
{
    CString strIdle;
    strIdle.LoadString(AFX_IDS_IDLEMESSAGE);
    if (lpszText && strIdle == lpszText) {
        if (!m_strFindNote.IsEmpty()) lpszText = m_strFindNote.GetString();
        else if (!m_strScanNote.IsEmpty()) lpszText = m_strScanNote.GetString();
    }
    CMDIFrameWnd::SetMessageText(lpszText);
}

// Gives null both for an ID that belongs to no bar and for a bar not created yet, so callers need
// a single test.
CControlBar* CMainFrame::GetDockingBarOf(UINT nID) const
{
    if (nID == ID_VIEW_BOXTREEBAR) return m_pTreeBar;
    if (nID == ID_VIEW_BOXDETAILSBAR) return m_pDetailsBar;
    if (nID == ID_VIEW_SAMPLESBAR) return m_pSamplesBar;
    if (nID == ID_VIEW_FINDRESULTSBAR) return m_pResultsBar;
    if (nID == ID_VIEW_PROBLEMSBAR) return m_pProblemsBar;
    return nullptr;
}

void CMainFrame::OnViewDockingBar(UINT nID)
{
    // Its close box hides it, and nothing else would bring it back.
    CControlBar* pBar = GetDockingBarOf(nID);
    // Visibility is read again after this switch, so Refresh below runs when the samples bar has
    // just been shown and not when it has been hidden.
    if (pBar && pBar->m_hWnd) ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    // The samples bar indexes the active document's tracks when it shows.
    if (pBar && pBar == m_pSamplesBar && pBar->IsVisible()) m_pSamplesBar->Refresh();
}

void CMainFrame::OnUpdateViewDockingBar(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetDockingBarOf(pCmdUI->m_nID);
    // The tick follows the bar's actual visibility and not a stored flag, so it is also right
    // after the bar's own close box was used.
    pCmdUI->Enable(pBar && pBar->m_hWnd);
    pCmdUI->SetCheck(pBar && pBar->IsVisible());
}

void CMainFrame::OnMDIChildActivated(CMDIChildWnd* pActive)
{
    // A window that becomes active has the bars observe its document
    // (CChildFrame); the last one gone leaves them none.
    if (!pActive) OnActiveDocChanged(nullptr);
}

void CMainFrame::OnViewStandardRules()
{
    // The setting is flipped before the rules are read, so the documents are handed the new
    // choice.
    CMyTesseryDoc::SetStandardRules(!CMyTesseryDoc::IsStandardRulesSet());
    EScanRules eRules = CMyTesseryDoc::GetRulesSet();
    // The bars hear of each tree replaced from its document.
    for (CDocTemplate* pTemplate : AfxGetApp()->GetDocTemplates()) {
        // The loop walks a local copy of the list, which stays the same whatever FollowRules sets
        // off.
        std::vector<CDocument*> docs = pTemplate->GetDocuments();
        for (CDocument* pDoc : docs)
            if (CMyTesseryDoc* pBoxDoc = dynamic_cast<CMyTesseryDoc*>(pDoc)) pBoxDoc->FollowRules(eRules);
    }
    // Done once, after the loop, because following the rules can change the active document's note
    // and problem counts.
    ShowScanNote(GetActiveBoxDoc());
}

void CMainFrame::OnUpdateViewStandardRules(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(CMyTesseryDoc::IsStandardRulesSet() ? 1 : 0);
}

void CMainFrame::OnFileCompare()
{
    CCompareFrame::AskAndOpen(this);
}

void CMainFrame::OnViewByteMap()
{
    // The setting is shared by all views, not held by one, so every open document has its views
    // updated. The null argument means that no view is left out as the sender.
    CMyTesseryView::SetByteMap(!CMyTesseryView::IsByteMapSet());
    for (CDocTemplate* pTemplate : AfxGetApp()->GetDocTemplates())
        for (CDocument* pDoc : pTemplate->GetDocuments()) pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnUpdateViewByteMap(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(CMyTesseryView::IsByteMapSet() ? 1 : 0);
}

// The list is built anew on each call, so a bar hidden since the last key press drops out and a
// bar just shown joins in. The order of the list is the order in which F6 moves.
std::vector<CWnd*> CMainFrame::GetFocusPanes()
{
    std::vector<CWnd*> panes;
    if (CMDIChildWnd* pChild = MDIGetActive()) panes.push_back(pChild);
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (CControlBar* pBar : {static_cast<CControlBar*>(m_pTreeBar), static_cast<CControlBar*>(m_pDetailsBar),
                              static_cast<CControlBar*>(m_pSamplesBar), static_cast<CControlBar*>(m_pResultsBar),
                              static_cast<CControlBar*>(m_pProblemsBar)})
        if (pBar && pBar->m_hWnd && pBar->IsVisible()) panes.push_back(pBar);
    return panes;
}

void CMainFrame::FocusPane(int nStep)
{
    std::vector<CWnd*> panes = GetFocusPanes();
    if (panes.empty()) return;
    CWnd* pFocus = CWnd::GetFocus();
    int nAt = -1;
    // The focus usually sits in a child of a pane, hence IsChild. If no pane holds it, nAt stays
    // -1.
    for (size_t i = 0; i < panes.size(); ++i)
        if (pFocus && (panes[i] == pFocus || panes[i]->IsChild(pFocus))) nAt = (int)i;
    int nCount = (int)panes.size();
    // The remainder is taken twice because in C++ it can be negative. With 3 panes, a step back
    // from 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2; a step forward from 2 gives 0. With no
    // current pane, forward starts at 0 and backward at 2.
    int nNext = nAt < 0 ? (nStep > 0 ? 0 : nCount - 1) : ((nAt + nStep) % nCount + nCount) % nCount;
    CWnd* pPane = panes[(size_t)nNext];
    // A floating bar's frame is a window of its own: it comes up first.
    if (CControlBar* pBar = DYNAMIC_DOWNCAST(CControlBar, pPane); pBar && pBar->IsFloating())
        pBar->GetDockingFrame()->BringWindowToTop();
    // The focus goes to a window inside the bar; IsChild above finds the bar from it at the next
    // step.
    if (pPane == m_pTreeBar) {
        m_pTreeBar->m_wndTree.SetFocus();
    } else if (pPane == m_pDetailsBar) {
        m_pDetailsBar->m_wndFields.SetFocus();
    } else if (pPane == m_pSamplesBar) {
        m_pSamplesBar->m_wndList.SetFocus();
    } else if (pPane == m_pResultsBar) {
        m_pResultsBar->m_wndList.SetFocus();
    } else if (CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pPane)) {
        // The focus may be coming from a floating bar, which is a window apart, so the main window
        // is brought up first. A child without an active view takes the focus itself.
        BringWindowToTop();
        if (CView* pView = pChild->GetActiveView()) pView->SetFocus();
        else pChild->SetFocus();
    }
}

void CMainFrame::OnFocusNextPane() { FocusPane(1); }
void CMainFrame::OnFocusPrevPane() { FocusPane(-1); }

void CMainFrame::OnUpdateFocusPane(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!GetFocusPanes().empty());
}

void CMainFrame::OnWindowCloseAll()
{
    CWinApp* pApp = AfxGetApp();
    // Saving is settled for all documents before the first one closes, so cancelling a save prompt
    // leaves every window open.
    if (pApp && pApp->SaveAllModified()) pApp->CloseAllDocuments(FALSE);
}

void CMainFrame::OnUpdateWindowCloseAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

// True also means that the pointer is set and the bar has a window, so callers may use
// m_pDetailsBar without testing it again.
BOOL CMainFrame::IsDetailsBarFocused() const
{
    CWnd* pFocus = CWnd::GetFocus();
    return m_pDetailsBar && m_pDetailsBar->m_hWnd && pFocus && (pFocus == m_pDetailsBar || m_pDetailsBar->IsChild(pFocus));
}

void CMainFrame::OnEditCopy()
{
    if (IsDetailsBarFocused()) m_pDetailsBar->OnEditCopy();
}

void CMainFrame::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    // The second operand runs only when the first is true, which keeps a null bar from being used.
    pCmdUI->Enable(IsDetailsBarFocused() && !m_pDetailsBar->GetDetails().IsEmpty());
}

CMyTesseryDoc* CMainFrame::GetActiveBoxDoc()
{
    // With no document window open, GetActiveFrame answers the main frame itself, which is
    // excluded here. The cast then gives null for a document of another type, so callers have only
    // null to check.
    CFrameWnd* pFrame = GetActiveFrame();
    return pFrame && pFrame != this ? dynamic_cast<CMyTesseryDoc*>(pFrame->GetActiveDocument()) : nullptr;
}

void CMainFrame::OnBoxSelected(const CBoxRef& box)
{
    // The tree bar lists the active document; a box of any other tree selects
    // nothing there.
    if (CMyTesseryDoc* pDoc = GetActiveBoxDoc()) pDoc->SetBoxSelection(box);
}

// Turns the path into a box of the active document's own tree and makes that box the document's
// picture. An empty path, or a document without a tree, clears the choice.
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
    // RDW_UPDATENOW paints the window before this returns, without waiting for the next paint
    // message.
    pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CMainFrame::OnSampleChosen(const TRACK_INFO& track, const SAMPLE& sample, const std::vector<SAMPLE_SOURCE>& sources)
{
    if (!m_pDetailsBar || !m_pDetailsBar->m_hWnd || !m_pSamplesBar) return;
    // The samples bar lists the document it observes: its bytes are read from that file.
    CMyTesseryDoc* pDoc = m_pSamplesBar->GetObservedDoc();
    // With no observed document the details bar is given a null reader in place of the file's.
    m_pDetailsBar->ShowSample(track, sample, sources, pDoc ? pDoc->GetFileReader() : nullptr);
}

void CMainFrame::OnTrackSamples()
{
    CMyTesseryDoc* pDoc = GetActiveBoxDoc();
    const CBox* pTrak = pDoc ? TrackBoxOf(pDoc->GetBoxSelection().get()) : nullptr;
    if (!pTrak || !m_pSamplesBar || !m_pSamplesBar->m_hWnd) return;
    // Unlike the View menu item this never hides the bar: one that already shows stays, and only
    // its track changes.
    if (!m_pSamplesBar->IsVisible()) ShowControlBar(m_pSamplesBar, TRUE, FALSE);
    m_pSamplesBar->ShowTrackOf(pTrak);
}

void CMainFrame::OnUpdateTrackSamples(CCmdUI* pCmdUI)
{
    CMyTesseryDoc* pDoc = GetActiveBoxDoc();
    // Uses the same TrackBoxOf lookup as the command, so the item is greyed when the selection
    // leads to no track.
    pCmdUI->Enable(pDoc && TrackBoxOf(pDoc->GetBoxSelection().get()) != nullptr);
}
