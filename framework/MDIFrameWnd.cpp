// SPDX-License-Identifier: Apache-2.0
#include "framework/MDIFrameWnd.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/Menu.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "framework/WndClass.h"

// Runs the main window of a multiple-document program over a QMdiArea. Signals from the area and
// direct calls to MDIActivate meet in HandleActivation, which stores the active child in
// m_pActiveChild, tells the old and new windows, then refreshes the menu bar, the maximised
// controls and the title. The other methods ask MDIGetActive for that child, and commands are
// offered to it before the frame. CreateClient has to succeed first, because the window commands
// use the area without checking that it exists.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_NEXT_PANE, OnNextPane)
    ON_COMMAND(ID_PREV_PANE, OnPrevPane)
    ON_UPDATE_COMMAND_UI_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

QWidget* CMDIClientWnd::CreateControlWidget(QWidget* pParentWidget)
{
    QMdiArea* pArea = new QMdiArea(pParentWidget);
    // The COLORREF is split into its three channels because QColor takes them separately.
    COLORREF cr = GetSysColor(COLOR_APPWORKSPACE);
    pArea->setBackground(QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)));
    return pArea;
}

// Null until the client has a widget, or if that widget is not a QMdiArea.
QMdiArea* CMDIClientWnd::GetArea() const { return qobject_cast<QMdiArea*>(GetClientWidget()); }

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
    // Kept as the fallback for OnUpdateFrameMenu, which replaces the bar when a child brings its
    // own menu and needs this one back afterwards.
    m_pMenuDefault = GetMenu();
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    return CreateClient(lpcs, nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*)
{
    if (!m_wndMDIClient.CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
        return FALSE;
    QMdiArea* pArea = m_wndMDIClient.GetArea();
    // The area is also the context object, so the connection ends with it. The m_hWnd test drops
    // activations reported while the frame has no window, for instance during teardown.
    QObject::connect(pArea, &QMdiArea::subWindowActivated, pArea, [this](QMdiSubWindow* pSub) {
        if (m_hWnd) HandleActivation(pSub);
    });
    // The desktop's keys for document windows, beside the accelerator tables
    // (F6 stays the next pane): Ctrl+F4 closes the active one, Ctrl+F6 and
    // Ctrl+Shift+F6 go to the next and the previous.
    struct CWindowKey {
        // The key and the method it runs. Member pointers let one loop wire up the whole table.
        QKeyCombination key;
        void (CMDIFrameWnd::*pfn)();
    };
    static const CWindowKey s_keys[] = {
        {Qt::CTRL | Qt::Key_F4, &CMDIFrameWnd::MDICloseActive},
        {Qt::CTRL | Qt::Key_F6, &CMDIFrameWnd::MDINext},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_F6, &CMDIFrameWnd::MDIPrev},
    };
    for (const CWindowKey& key : s_keys) {
        // Owned by the frame's widget, so the action goes away with it.
        QAction* pAction = new QAction(GetWidget());
        pAction->setShortcut(QKeySequence(key.key));
        // Works wherever the focus is inside this top-level window, including within a document
        // window.
        pAction->setShortcutContext(Qt::WindowShortcut);
        auto pfn = key.pfn;
        QObject::connect(pAction, &QAction::triggered, pAction, [this, pfn] {
            if (m_hWnd) (this->*pfn)();
        });
        // Qt registers the shortcut only once the action has been added to a widget; being its
        // child is not enough.
        GetWidget()->addAction(pAction);
    }
    return TRUE;
}

// Collects the client's children that are document windows with a live handle, in the order the
// client holds them. MDINext, MDIPrev, the Window menu and OnCommand use positions in this list,
// so they depend on that order being the same from call to call.
std::vector<CMDIChildWnd*> CMDIFrameWnd::GetMDIChildren() const
{
    std::vector<CMDIChildWnd*> v;
    for (CWnd* p : m_wndMDIClient.GetChildren())
        if (CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, p); pChild && pChild->m_hWnd) v.push_back(pChild);
    return v;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    if (pbMaximized) *pbMaximized = m_pActiveChild && m_pActiveChild->GetSubWindow() &&
                                    m_pActiveChild->GetSubWindow()->isMaximized();
    // A stored child whose handle is gone counts as no active window.
    return m_pActiveChild && m_pActiveChild->m_hWnd ? m_pActiveChild : nullptr;
}

// Safe to call twice for one change: the second call finds the new window already stored and
// returns. MDIActivate relies on this, since the area's signal may already have run it.
void CMDIFrameWnd::HandleActivation(QMdiSubWindow* pSub)
{
    CMDIChildWnd* pNew = pSub ? DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromWidget(pSub->widget())) : nullptr;
    // A child without a handle is treated as no window, so it cannot become active.
    if (pNew && !pNew->m_hWnd) pNew = nullptr;
    CMDIChildWnd* pOld = m_pActiveChild && m_pActiveChild->m_hWnd ? m_pActiveChild : nullptr;
    // The area drops its active window when the application loses the focus:
    // document windows stay active then, as they do on the desktop.
    if (!pSub && pOld && m_wndMDIClient.GetArea()->subWindowList().contains(pOld->GetSubWindow())) return;
    if (pNew == pOld) return;
    // Stored before the notifications, so code they run already sees the new window through
    // MDIGetActive.
    m_pActiveChild = pNew;
    // The window being left hears it first, then the one becoming active.
    if (pOld) pOld->OnMDIActivate(FALSE, pNew, pOld);
    // The handle is tested again because the old window's handler has run in between and may have
    // closed the new one.
    if (pNew && pNew->m_hWnd) pNew->OnMDIActivate(TRUE, pNew, pOld);
    // The handlers may also have closed the frame itself, leaving nothing to refresh.
    if (!m_hWnd) return;
    OnUpdateFrameMenu();
    UpdateMaximizedControls();
    OnUpdateFrameTitle(TRUE);
    // Asks again instead of passing pNew, since the calls above may have changed the active
    // window.
    OnMDIChildActivated(MDIGetActive());
}

void CMDIFrameWnd::OnMDIChildActivated(CMDIChildWnd*) {}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pWndActivate);
    if (!pChild || !pChild->GetSubWindow()) return;
    m_wndMDIClient.GetArea()->setActiveSubWindow(pChild->GetSubWindow());
    // Without a focused top-level window the area may not report it: do it here.
    HandleActivation(pChild->GetSubWindow());
}

void CMDIFrameWnd::MDINext()
{
    std::vector<CMDIChildWnd*> v = GetMDIChildren();
    if (v.size() < 2) return;
    auto it = std::find(v.begin(), v.end(), MDIGetActive());
    // Wraps at the end: with three windows and the last active, (2 + 1) % 3 gives 0. With no
    // active window it starts at the first.
    size_t n = it == v.end() ? 0 : (size_t)(it - v.begin() + 1) % v.size();
    MDIActivate(v[n]);
}

void CMDIFrameWnd::MDIPrev()
{
    std::vector<CMDIChildWnd*> v = GetMDIChildren();
    if (v.size() < 2) return;
    auto it = std::find(v.begin(), v.end(), MDIGetActive());
    // Adding the size before stepping back keeps the value from going negative: with three windows
    // and the first active, (0 + 3 - 1) % 3 gives 2.
    size_t n = it == v.end() ? 0 : (size_t)(it - v.begin() + (long)v.size() - 1) % v.size();
    MDIActivate(v[n]);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pWnd);
    if (pChild && pChild->m_hWnd && pChild->GetSubWindow()) pChild->GetSubWindow()->showMaximized();
}

void CMDIFrameWnd::MDICloseActive()
{
    if (CMDIChildWnd* pChild = MDIGetActive()) pChild->OnClose();
}

void CMDIFrameWnd::MDICascade()
{
    QMdiArea* pArea = m_wndMDIClient.GetArea();
    std::vector<QMdiSubWindow*> v;
    CMDIChildWnd* pActive = MDIGetActive();
    for (CMDIChildWnd* pChild : GetMDIChildren()) {
        QMdiSubWindow* pSub = pChild->GetSubWindow();
        // Skipped windows take no step in the cascade.
        if (!pSub || pSub->isHidden() || pSub->isMinimized()) continue;
        // Restored first, so that the geometry set below applies to a normal window.
        if (pSub->isMaximized()) pSub->showNormal();
        if (pChild != pActive) v.push_back(pSub);
    }
    if (pActive && pActive->GetSubWindow() && !pActive->GetSubWindow()->isMinimized())
        v.push_back(pActive->GetSubWindow());   // last, so on top
    // Also protects the v.front() calls below.
    if (v.empty()) return;
    // One step is a caption's height with the frame's edge.
    QStyleOptionTitleBar opt;
    opt.initFrom(v.front());
    int nStep = pArea->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, v.front()) +
                pArea->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, v.front());
    // The floor keeps the division below from being by zero when a style reports no caption or
    // frame size.
    nStep = std::max(nStep, 8);
    QSize sizeArea = pArea->viewport()->size();
    // A run is as long as the windows stay at least half the area's size.
    int nRun = (int)v.size();
    // With an 800 by 600 area and a step of 30, nFit is 1 + 600 / 2 / 30 = 11. Twelve windows then
    // make a run of 11, each 800 - 300 = 500 by 600 - 300 = 300, and the twelfth starts again at
    // the top left corner.
    int nFit = 1 + std::min(sizeArea.width(), sizeArea.height()) / 2 / nStep;
    nRun = std::max(1, std::min(nRun, nFit));
    QSize size(std::max(sizeArea.width() - (nRun - 1) * nStep, 1), std::max(sizeArea.height() - (nRun - 1) * nStep, 1));
    for (size_t i = 0; i < v.size(); ++i) {
        int k = (int)(i % (size_t)nRun);
        // The offset follows the place in the run, while raise() follows the place in the list, so
        // later windows lie above earlier ones even after a restart.
        v[i]->setGeometry(k * nStep, k * nStep, size.width(), size.height());
        v[i]->raise();
    }
}
void CMDIFrameWnd::MDITile() { m_wndMDIClient.GetArea()->tileSubWindows(); }

void CMDIFrameWnd::MDIIconArrange()
{
    // Minimised windows in a row along the bottom of the area.
    QMdiArea* pArea = m_wndMDIClient.GetArea();
    // y is the bottom edge of the current row. In a 500 by 400 viewport with icons of 160 by 30,
    // three stand at y = 370; the fourth would end at 640, so it goes to x = 0 and y = 340.
    int x = 0, y = pArea->viewport()->height();
    for (QMdiSubWindow* pSub : pArea->subWindowList())
        if (pSub->isMinimized()) {
            QSize size = pSub->size();
            // The x > 0 test keeps an icon wider than the area from leaving an empty row below it.
            if (x + size.width() > pArea->viewport()->width() && x > 0) {
                x = 0;
                y -= size.height();
            }
            pSub->move(x, y - size.height());
            x += size.width();
        }
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pChild = MDIGetActive();
    // Without a document window the main frame is its own active frame.
    return pChild ? static_cast<CFrameWnd*>(pChild) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild ? pChild->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CMDIChildWnd* pChild = MDIGetActive()) {
        // The child routes to its view, document and itself; the application comes after us.
        HWND hChild = pChild->m_hWnd;
        // Saved and put back rather than cleared, so a nested call through here leaves the outer
        // call's value in place.
        BOOL bOld = pChild->m_bRoutedFromParent;
        pChild->m_bRoutedFromParent = TRUE;
        BOOL bHandled = pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        // The command may have closed the window (and deleted the frame).
        if (CWnd::FromHandle(hChild) == pChild) pChild->m_bRoutedFromParent = bOld;
        if (bHandled) return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = (UINT)(wParam & 0xFFFF);
    // Identifiers from the window list OnInitMenuPopup builds. The offset is looked up in a fresh
    // list, and one past its end is still consumed, so it does not reach the base class.
    if (nID >= AFX_IDM_FIRST_MDICHILD && nID < AFX_IDM_FIRST_MDICHILD + 0x100) {
        std::vector<CMDIChildWnd*> v = GetMDIChildren();
        size_t n = nID - AFX_IDM_FIRST_MDICHILD;
        if (n < v.size()) MDIActivate(v[n]);
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Maximised or not, the active window's name joins the title.
    CMDIChildWnd* pChild = MDIGetActive();
    CDocument* pDoc = pChild ? pChild->GetActiveDocument() : nullptr;
    if (bAddToTitle && pChild && pDoc) {
        int nSave = m_nWindow;
        // The child's window number is lent to the frame for this one call, so the title is built
        // with it, then the frame's own is restored.
        m_nWindow = pChild->m_nWindow;
        UpdateFrameTitleForDocument(pDoc->GetTitle().GetString());
        m_nWindow = nSave;
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

void CMDIFrameWnd::OnUpdateFrameMenu(CMenu* pMenuAlt)
{
    CMenu* pMenu = pMenuAlt;
    CMDIChildWnd* pChild = MDIGetActive();
    if (!pMenu && pChild && pChild->m_pMenuInPlace) pMenu = pChild->m_pMenuInPlace;
    if (!pMenu && pChild) pMenu = pChild->m_pMenuShared;
    if (!pMenu) pMenu = m_pMenuDefault;
    // SetMenu and LoadAccelTable run only on a real change, so switching between windows that
    // share a menu and table reinstalls nothing.
    if (pMenu != GetMenu()) SetMenu(pMenu);
    UINT nAccel = pChild && pChild->m_nIDAccelInPlace ? pChild->m_nIDAccelInPlace : m_nIDHelp;
    if (nAccel != GetAccelTableID()) LoadAccelTable(nAccel);
}

void CMDIFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    // The Window menu lists the document windows after its own items.
    QMenu* q = pPopupMenu->GetQMenu();
    if (!q || (!pPopupMenu->FindAction(ID_WINDOW_NEW) && !pPopupMenu->FindAction(ID_WINDOW_CASCADE))) return;
    // actions() returns a copy of the list, so removing and deleting inside the loop is sound. The
    // property marks entries added by an earlier opening; without this step they would pile up.
    for (QAction* a : q->actions())
        if (a->property("afxWindowList").toBool()) {
            q->removeAction(a);
            delete a;
        }
    std::vector<CMDIChildWnd*> v = GetMDIChildren();
    if (v.empty()) return;
    QAction* pSep = q->addSeparator();
    pSep->setProperty("afxWindowList", true);
    CMDIChildWnd* pActive = MDIGetActive();
    // Stops at nine so that each entry has a one-digit mnemonic.
    for (size_t i = 0; i < v.size() && i < 9; ++i) {
        CString strTitle;
        v[i]->GetWindowText(strTitle);
        // Ampersands in the title are doubled so that they show as text: a second window called
        // "R&D" becomes "&2 R&&D". The title is filled in last, so a percent sign in it is not
        // taken for a placeholder.
        QString text = QString("&%1 %2").arg(i + 1).arg(QString::fromUtf8(strTitle.GetString()).replace("&", "&&"));
        QAction* a = new QAction(text, q);
        // The position in the list is coded into the identifier, which OnCommand turns back into a
        // window.
        a->setData((UINT)(AFX_IDM_FIRST_MDICHILD + i));
        a->setCheckable(true);
        a->setChecked(v[i] == pActive);
        a->setProperty("afxWindowList", true);
        q->addAction(a);
    }
}

// Opens another frame on the active window's document, with the active frame passed along to the
// template. Does nothing without a document or its template.
void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* pActive = MDIGetActive();
    CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
    if (!pDoc || !pDoc->GetDocTemplate()) return;
    CDocTemplate* pTemplate = pDoc->GetDocTemplate();
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, pActive);
    if (!pFrame) return;
    pTemplate->InitialUpdateFrame(pFrame, pDoc);
}

void CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_CASCADE: MDICascade(); break;
    // Both tile commands give the same layout, since MDITile has a single arrangement.
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_TILE_VERT: MDITile(); break;
    case ID_WINDOW_ARRANGE: MDIIconArrange(); break;
    default: break;
    }
}

// Serves the Window menu commands and the two pane commands alike, greying them while no document
// window is active.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnNextPane() { MDINext(); }
void CMDIFrameWnd::OnPrevPane() { MDIPrev(); }
