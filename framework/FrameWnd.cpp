// SPDX-License-Identifier: Apache-2.0
#include "framework/FrameWnd.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <map>

#include "framework/CmdUI.h"
#include "framework/Document.h"
#include "framework/Menu.h"
#include "framework/Resources.h"
#include "framework/StringTable.h"
#include "framework/View.h"
#include "framework/VirtualKeys.h"
#include "framework/WinApp.h"
#include "framework/WndClass.h"

// Runs a frame window on top of Qt: it shows the menu bar and shortcuts, turns their choices into
// WM_COMMAND, and offers commands to the active view, then itself, then the application. LoadFrame
// sets the title and calls Create; OnCreate then attaches the menu, makes the view and lays out,
// and the accelerators and icon follow once the window exists. Layout, title and prompt work can
// wait as bits in m_nIdleFlags until OnIdleUpdateCmdUI. A frame deletes itself in PostNcDestroy,
// so deferred calls keep its HWND and look the frame up again.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_COMMAND_EX_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

struct CFrameMenuState {
    // The QPointer turns null when Qt deletes the bar with its parent widget, so a null test is
    // enough wherever the bar is used.
    QPointer<QMenuBar> pMenuBar;   // a child of the outer widget, in the non-client top
    // Owns the menus that GetLoadedMenu hands out; m_pMenu may point to one of them and does not
    // own it.
    std::map<UINT, std::unique_ptr<CMenu>> loaded;
    std::vector<QAction*> accelerators;

    // Hooks the Qt menus of pMenu to the frame: updates before showing,
    // prompts while highlighted, commands when chosen. The frame is held by
    // its handle: a menu (an in-place one) may outlive it.
    static void Connect(CFrameWnd* pFrame, CMenu* pMenu)
    {
        HWND hFrame = pFrame->m_hWnd;
        auto Frame = [hFrame] { return static_cast<CFrameWnd*>(CWnd::FromHandle(hFrame)); };
        for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
            CMenu* pSub = pMenu->GetSubMenu(i);
            if (!pSub || !pSub->GetQMenu()) continue;
            QMenu* q = pSub->GetQMenu();
            // SetMenu may be given the same menu again. Without this mark each choice would be
            // connected twice and its command posted twice.
            if (q->property("afxConnected").toBool()) continue;
            q->setProperty("afxConnected", true);
            QObject::connect(q, &QMenu::aboutToShow, q, [Frame, pSub, i] {
                if (CFrameWnd* p = Frame()) p->OnInitMenuPopup(pSub, (UINT)i, FALSE);
            });
            QObject::connect(q, &QMenu::hovered, q, [Frame](QAction* a) {
                // An entry that opens a submenu has no prompt of its own, so it counts as id 0 and
                // brings back the idle message.
                if (CFrameWnd* p = Frame()) p->OnMenuSelect(a->menu() ? 0 : a->data().toUInt());
            });
            QObject::connect(q, &QMenu::aboutToHide, q, [Frame] {
                if (CFrameWnd* p = Frame()) p->OnMenuSelect(0);
            });
            QObject::connect(q, &QMenu::triggered, q, [hFrame, q](QAction* a) {
                // Only the menu that holds the item sends it (triggered also bubbles up).
                if (!q->actions().contains(a) || a->menu()) return;
                UINT nID = a->data().toUInt();
                if (nID) AfxPostCommand(hFrame, nID);
            });
            // Nested menus are hooked the same way, each with its position in its own parent menu.
            Connect(pFrame, pSub);
        }
    }
};

namespace {
CFrameBarSite* g_pBarSite = nullptr;

std::vector<CFrameWnd*>& TopFrames()
{
    static std::vector<CFrameWnd*> frames;
    return frames;
}
}  // namespace

CFrameWnd::CFrameWnd() : m_pMenuState(std::make_unique<CFrameMenuState>()) {}

CFrameWnd::~CFrameWnd()
{
    auto& v = TopFrames();
    // PostNcDestroy takes the frame out too; this covers a frame deleted without passing through
    // there. Removing a frame that is not in the list changes nothing.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // The loaded menus go before the widgets that show them.
    if (m_pMenuState->pMenuBar) m_pMenuState->pMenuBar->clear();
}

const std::vector<CFrameWnd*>& CFrameWnd::GetTopLevelFrames() { return TopFrames(); }

void AfxSetFrameBarSite(CFrameBarSite* pSite) { g_pBarSite = pSite; }

CFrameWnd* CWnd::GetParentFrame() const
{
    // The search starts at the parent, so a frame asked for its parent frame does not answer
    // itself.
    for (CWnd* p = m_pParentWnd; p; p = p->m_pParentWnd)
        if (p->IsFrameWnd()) return static_cast<CFrameWnd*>(p);
    return nullptr;
}

void AfxPostCommand(HWND hWnd, UINT nID)
{
    // The queued call runs from the event loop, and the handle is looked up only then, so a window
    // destroyed in between is simply not found.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [hWnd, nID] {
            if (CWnd* pWnd = CWnd::FromHandle(hWnd)) pWnd->SendMessage(WM_COMMAND, nID, 0);
        },
        Qt::QueuedConnection);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) cs.lpszClass = AFX_WNDFRAMEORVIEW;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const CRect& rect,
                       CWnd* pParentWnd, UINT nMenuID, DWORD dwExStyle, CCreateContext* pContext)
{
    // Loaded before CreateEx, because OnCreate attaches m_pMenu. A child frame gets no menu from
    // nMenuID.
    if (nMenuID && !(dwStyle & WS_CHILD)) m_pMenu = GetLoadedMenu(nMenuID);
    // A title set earlier, by LoadFrame or SetTitle, wins over the window name.
    if (lpszWindowName && m_strTitle.IsEmpty()) m_strTitle = lpszWindowName;
    // rectDefault's width would overflow: it only says "the desktop decides".
    bool bDefault = rect.left == CW_USEDEFAULT;
    int x = rect.left, y = rect.top;
    int cx = bDefault ? CW_USEDEFAULT : rect.Width(), cy = bDefault ? CW_USEDEFAULT : rect.Height();
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr, 0, pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFull;
    strFull.LoadString(nIDResource);
    AfxExtractSubString(m_strTitle, strFull.GetString(), 0);
    if (!Create(nullptr, m_strTitle.GetString(), dwDefaultStyle, rectDefault, pParentWnd, nIDResource, 0, pContext))
        return FALSE;   // PostNcDestroy has deleted the frame
    // The shortcuts and the icon are attached to the window's widgets, so both steps must come
    // after Create.
    LoadAccelTable(nIDResource);
    SetIconFromResource(nIDResource);
    if (!pContext) {
        // Frames without a document context still get their views' first update.
        std::vector<CWnd*> queue(m_children);
        for (size_t i = 0; i < queue.size(); ++i) {
            if (CView* pView = DYNAMIC_DOWNCAST(CView, queue[i])) pView->OnInitialUpdate();
            queue.insert(queue.end(), queue[i]->GetChildren().begin(), queue[i]->GetChildren().end());
        }
    }
    return TRUE;
}

void CFrameWnd::SetIconFromResource(UINT nID)
{
    const AFX_ICON* pIcon = AfxFindIcon(nID);
    QWidget* pWidget = GetPlacementWidget();
    if (!pIcon || !pWidget) return;
    QIcon icon;
    // The QImage only borrows the registered pixels, so copy() gives the icon its own. A row is
    // nSize * 4 bytes: 128 for a 32-pixel image.
    for (const AFX_ICON_IMAGE& img : pIcon->images)
        if (img.pPixels && img.nSize > 0)
            icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(img.pPixels), img.nSize,
                                                     img.nSize, img.nSize * 4, QImage::Format_ARGB32)
                                                  .copy()));
    pWidget->setWindowIcon(icon);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // Only a frame without a parent is listed as top-level.
    if (!GetParent()) TopFrames().push_back(this);
    // The menu bar takes its strip before the client is made and laid out, so RecalcLayout already
    // works with the reduced client area.
    if (m_pMenu) SetMenu(m_pMenu);
    // The context given to Create arrives here as the creation parameter; it may be null.
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    // A result of -1 makes the window's creation fail.
    if (!OnCreateClient(lpcs, pContext)) return -1;
    RecalcLayout();
    // "Ready" goes to the status bar at the first idle time, when the bars that
    // the derived class makes after this exist.
    m_nIdleFlags |= idleTitle | idleMessage;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Without a view class the frame is created with an empty pane, which is no failure.
    if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    CWnd* pView = DYNAMIC_DOWNCAST(CWnd, pObject);
    // A class that is not a window type would never be deleted by a window's end, so the object is
    // deleted here. A null pObject also lands here, and deleting null does nothing.
    if (!pView) {
        delete pObject;
        return nullptr;
    }
    // A view deletes itself when its window goes (also when creation fails).
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID,
                       pContext))
        return nullptr;
    return pView;
}

void CFrameWnd::OnDestroy()
{
    if (m_pMenuState->pMenuBar) m_pMenuState->pMenuBar->clear();
    CWnd::OnDestroy();
}

// The last step of a frame's life. It leaves the list and the application's main window pointer
// before it goes, so neither keeps a dangling pointer, and the end of the main frame ends the
// program. Because of the delete, a frame with a window must be allocated with new, and no member
// may be touched afterwards.
void CFrameWnd::PostNcDestroy()
{
    auto& v = TopFrames();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    delete this;
}

// The main frame first lets every modified document be saved; a refusal there keeps everything
// open. Any other frame asks its document. If it is the document's only frame, closing is left to
// OnCloseDocument; otherwise just this window is destroyed and the document stays open in its
// other frames.
void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        if (!pApp->SaveAllModified()) return;
        pApp->CloseAllDocuments(FALSE);
        if (!m_hWnd) return;
        DestroyWindow();
        return;
    }
    CDocument* pDoc = GetActiveDocument();
    if (pDoc && !pDoc->CanCloseFrame(this)) return;
    if (pDoc && pDoc->IsOnlyFrame(this)) {
        pDoc->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    // A minimized frame has no useful client size, so the bars and the pane keep their places
    // until it is restored.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    // The frame itself takes no keyboard input; the focus goes on to the active view.
    if (CView* pView = GetActiveView()) pView->SetFocus();
}

void CFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    if (QMenuBar* pBar = m_pMenuState->pMenuBar; pBar && !pBar->isHidden()) {
        int h = pBar->sizeHint().height();
        CRect rcWindow = lpncsp->rgrc[1];
        // The rectangles share the window's outer coordinates, while the bar is placed relative to
        // the outer widget, hence the subtraction. With a window top of 100, a client top of 130
        // and a bar 22 high, the bar sits at y 30 and the client then starts at 152.
        pBar->setGeometry(lpncsp->rgrc[0].left - rcWindow.left, lpncsp->rgrc[0].top - rcWindow.top,
                          lpncsp->rgrc[0].Width(), h);
        lpncsp->rgrc[0].top += h;
    }
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving windows during a layout can lead back here, for example through OnSize; the flag ends
    // that recursion.
    if (m_bInRecalcLayout || !m_hWnd) return;
    m_bInRecalcLayout = TRUE;
    ++m_nRecalcCount;
    // This layout answers the pending request. The bits are cleared before the bars move, so a
    // request made during the layout survives until the next idle time.
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposDefault);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    if (m_nIdleFlags & idleLayout) RecalcLayout(m_nIdleFlags & idleNotify);
    if (m_nIdleFlags & idleTitle) {
        // Cleared before the call, so that a title update asked for meanwhile is not lost.
        m_nIdleFlags &= ~idleTitle;
        OnUpdateFrameTitle(TRUE);
    }
    if (m_nIdleFlags & idleMessage) {
        m_nIdleFlags &= ~idleMessage;
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    }
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }
CView* CFrameWnd::GetActiveView() const { return m_pViewActive; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    // The new view is stored before anyone is told, so GetActiveView already answers it inside
    // both notifications. The old view hears first, then the new one; a view without a window is
    // not told.
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld) return;
    m_pViewActive = pViewNew;
    if (bNotify && pViewOld && pViewOld->m_hWnd) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (bNotify && pViewNew && pViewNew->m_hWnd) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // With the default of -1, a visible frame is shown without activation and a hidden one is
    // shown with SW_SHOW.
    if (nCmdShow == -1) nCmdShow = IsWindowVisible() ? SW_SHOWNA : SW_SHOW;
    ShowWindow(nCmdShow);
    BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // Chosen without notification: the view should not be told it is active before its first
    // update, and that call follows below once the frame is visible.
    if (!GetActiveView())
        if (CView* pView = DYNAMIC_DOWNCAST(CView, GetDescendantWindow(AFX_IDW_PANE_FIRST))) SetActiveView(pView, FALSE);
    // Every view of the frame gets its first update.
    std::vector<CWnd*> queue(m_children);
    for (size_t i = 0; i < queue.size(); ++i) {
        if (CView* pView = DYNAMIC_DOWNCAST(CView, queue[i])) pView->OnInitialUpdate();
        queue.insert(queue.end(), queue[i]->GetChildren().begin(), queue[i]->GetChildren().end());
    }
    if (bMakeVisible) {
        ActivateFrame();
        // Called directly, since SetActiveView returns at once for a view that is already active.
        if (CView* pView = GetActiveView()) pView->OnActivateView(TRUE, pView, pView);
    }
    // The counts come before the title, because the title shows m_nWindow.
    if (pDoc) pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && pDoc)
        UpdateFrameTitleForDocument(pDoc->GetTitle().GetString());
    else
        UpdateFrameTitleForDocument(nullptr);
}

// For the title "Reader", the document "a.txt" and window number 2, FWS_PREFIXTITLE gives "a.txt:2
// - Reader", and without it the text is "Reader - a.txt:2". A number of 0 or less is left out.
// Without FWS_ADDTOTITLE, or with no document name, the title stands alone.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strText;
    if (!(GetStyle() & FWS_ADDTOTITLE)) {
        strText = m_strTitle;
    } else if (GetStyle() & FWS_PREFIXTITLE) {
        if (lpszDocName && *lpszDocName) {
            strText = lpszDocName;
            if (m_nWindow > 0) strText.Format("%s:%d", lpszDocName, m_nWindow);
            strText += " - ";
        }
        strText += m_strTitle;
    } else {
        strText = m_strTitle;
        if (lpszDocName && *lpszDocName) {
            strText += " - ";
            strText += lpszDocName;
            if (m_nWindow > 0) {
                CString strNum;
                strNum.Format(":%d", m_nWindow);
                strText += strNum;
            }
        }
    }
    CString strOld;
    GetWindowText(strOld);
    // Setting the text only when it differs spares the caption needless repaints.
    if (strOld != strText) SetWindowText(strText.GetString());
}

QMenuBar* CFrameWnd::GetMenuBar() const { return m_pMenuState->pMenuBar; }

CMenu* CFrameWnd::GetLoadedMenu(UINT nID)
{
    // Indexing the map makes an empty slot for a new id. When loading fails the slot is erased
    // again, so the next call tries anew. A returned menu keeps its address while the frame lives,
    // even as other menus are added.
    auto& p = m_pMenuState->loaded[nID];
    if (!p) {
        p = std::make_unique<CMenu>();
        if (!p->LoadMenu(nID)) {
            m_pMenuState->loaded.erase(nID);
            return nullptr;
        }
    }
    return p.get();
}

// Before the window exists this only remembers the menu, and OnCreate calls again to show it. The
// menu bar is made once, refilled for each new menu, and hidden rather than deleted when there is
// none.
void CFrameWnd::SetMenu(CMenu* pMenu)
{
    m_pMenu = pMenu;
    QWidget* pOuter = GetWidget();
    if (!pOuter) return;
    QPointer<QMenuBar>& pBar = m_pMenuState->pMenuBar;
    bool bHadBar = pBar && !pBar->isHidden();
    if (!pMenu) {
        if (pBar) {
            pBar->clear();
            pBar->hide();
        }
    } else {
        if (!pBar) {
            pBar = new QMenuBar(pOuter);
            // The bar must stay inside the window, since OnNcCalcSize gives it its place; some
            // platforms would otherwise move it to a global menu bar.
            pBar->setNativeMenuBar(false);
        }
        pMenu->FillMenuBar(pBar);
        CFrameMenuState::Connect(this, pMenu);
        pBar->show();
    }
    bool bHasBar = pBar && !pBar->isHidden();
    // Recalculated when the bar comes or goes, and also when it stays, because a refilled bar may
    // need another height.
    if (bHadBar != bHasBar || bHasBar) DoNcCalcSize();
}

BOOL CFrameWnd::LoadAccelTable(UINT nID)
{
    QWidget* pOuter = GetWidget();
    if (!pOuter) return FALSE;
    // The old shortcuts go before the new table is looked up, so an id without a table leaves the
    // frame with no accelerators and an id of 0.
    for (QAction* a : m_pMenuState->accelerators) delete a;
    m_pMenuState->accelerators.clear();
    const AFX_ACCEL_TABLE* pTable = AfxFindAccelTable(nID);
    m_nAccelID = pTable ? nID : 0;
    if (!pTable) return FALSE;
    for (const AFX_ACCEL& acc : pTable->entries) {
        int nKey = AfxQtKeyFromVirtual(acc.key);
        // A key without a Qt counterpart is skipped; the rest of the table still loads.
        if (!nKey) continue;
        int nMods = 0;
        if (acc.fVirt & FSHIFT) nMods |= Qt::SHIFT;
        if (acc.fVirt & FCONTROL) nMods |= Qt::CTRL;
        if (acc.fVirt & FALT) nMods |= Qt::ALT;
        QAction* pAction = new QAction(pOuter);
        // The key and its modifiers are joined in one value: the key O with FCONTROL becomes
        // Ctrl+O.
        pAction->setShortcut(QKeySequence(nKey | nMods));
        // The shortcut works whichever child of the window has the focus.
        pAction->setShortcutContext(Qt::WindowShortcut);
        pAction->setData((UINT)acc.cmd);
        UINT nCmd = acc.cmd;
        HWND hWnd = m_hWnd;
        QObject::connect(pAction, &QAction::triggered, pAction, [hWnd, nCmd] {
            // Sent at once, unlike a menu's choice, which is posted. OnCommand still refuses it
            // when the command is disabled.
            if (CWnd* pWnd = CWnd::FromHandle(hWnd)) pWnd->SendMessage(WM_COMMAND, nCmd, 0);
        });
        pOuter->addAction(pAction);
        m_pMenuState->accelerators.push_back(pAction);
    }
    return TRUE;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL)
{
    int nCount = pPopupMenu->GetMenuItemCount();
    // A snapshot: an update (the recent-file list) may add items while we go.
    std::vector<QAction*> actions;
    for (int i = 0; i < nCount; ++i) actions.push_back(pPopupMenu->GetItemAction(i));
    for (int i = 0; i < nCount; ++i) {
        QAction* pAction = actions[(size_t)i];
        // Separators have no command, and a submenu's items are updated when that submenu itself
        // opens.
        if (!pAction || pAction->isSeparator() || pAction->menu()) continue;
        CMenuCmdUI state(pAction);
        state.m_nID = pAction->data().toUInt();
        state.m_nIndex = (UINT)i;
        state.m_nIndexMax = (UINT)nCount;
        state.m_pMenu = pPopupMenu;
        // Items are asked through the same route as commands. With m_bAutoMenuEnable, an item
        // nobody handles is greyed, except for ids from 0xF000 up.
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID)
{
    if (nItemID == 0) SetMessageText(AFX_IDS_IDLEMESSAGE);
    else SetMessageText(nItemID);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    // Emptied first, so an id without a string clears the prompt instead of leaving the previous
    // one.
    rMessage.Empty();
    const char* psz = AfxFindString(nID);
    if (psz) AfxExtractSubString(rMessage, psz, 0);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString str;
    // The idle message is taken whole, while a command's string gives only its first field.
    if (nID == AFX_IDS_IDLEMESSAGE) str.LoadString(nID);
    else GetMessageString(nID, str);
    SetMessageText(str.GetString());
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    m_strMessage = lpszText ? lpszText : "";
    // The text is kept even without a status bar, so GetMessageText still answers it.
    if (CWnd* pBar = GetMessageBar()) pBar->SetWindowText(m_strMessage.GetString());
}

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR); }

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The first to handle the command ends the route, so the active view can override the frame,
    // and the frame the application.
    if (CView* pView = GetActiveView(); pView && pView->m_hWnd)
        if (pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // The parent frame goes on to the application itself; asking it here as well would offer it
    // the command twice.
    if (m_bRoutedFromParent) return FALSE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A disabled item may not run its command (an accelerator of a greyed
    // item): ask the route first, as the menu would.
    UINT nID = (UINT)(wParam & 0xFFFF);
    CCmdUIState state;
    state.m_nID = nID;
    // The same rule as in OnInitMenuPopup, so a shortcut is refused exactly where the menu item
    // would be grey.
    state.DoUpdate(this, m_bAutoMenuEnable && nID < 0xF000);
    if (!state.m_bEnabled) return FALSE;
    // Choosing an item ends its prompt. The command may have destroyed this
    // frame (and deleted it): only its handle is asked afterwards.
    HWND hWnd = m_hWnd;
    BOOL bResult = CWnd::OnCommand(wParam, lParam);
    // The pointer is only compared, not followed, so this holds for a deleted frame too.
    if (CWnd::FromHandle(hWnd) == this && nID != 0) SetMessageText(AFX_IDS_IDLEMESSAGE);
    return bResult;
}

void CFrameWnd::OnDropFiles(const std::vector<CString>& arrFiles)
{
    if (QWidget* pWidget = GetWidget()) pWidget->activateWindow();
    if (CWinApp* pApp = AfxGetApp()) pApp->OpenDocumentFiles(arrFiles);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    // The frame's own bars first: a floating one is no descendant.
    CWnd* pBar = g_pBarSite ? g_pBarSite->FindControlBar(this, nID) : nullptr;
    if (!pBar) pBar = GetDescendantWindow((int)nID);
    // None here (a document window's frame): the main frame, later on the
    // route, has the bar.
    if (!pBar) return FALSE;
    // Goes by the bar's own style bit, so the choice does not depend on whether its parent windows
    // are visible.
    BOOL bShow = !(pBar->GetStyle() & WS_VISIBLE);
    // FALSE means that the window is no control bar; it is then shown or hidden directly, and the
    // layout follows at idle time.
    if (g_pBarSite && g_pBarSite->ShowControlBar(this, pBar, bShow)) return TRUE;
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    DelayRecalcLayout();
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    // Searches in the same order as OnBarCheck, so the check mark describes the very window the
    // command would toggle.
    CWnd* pBar = g_pBarSite ? g_pBarSite->FindControlBar(this, pCmdUI->m_nID) : nullptr;
    if (!pBar) pBar = GetDescendantWindow((int)pCmdUI->m_nID);
    if (!pBar) {
        // With no such window here, the question passes to the next target on the route instead of
        // ending with an unchecked item.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}
