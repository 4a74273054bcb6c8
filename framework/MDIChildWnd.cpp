// SPDX-License-Identifier: Apache-2.0
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/MDIFrameWnd.h"
#include "framework/StringTable.h"
#include "framework/View.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace {
// The document window's system menu in the language of the string table: each
// item is named by its command's string (its second field) with the key it
// had, whether or not Qt's own translations are installed. The desktop's
// system menus have no "stay on top": it goes.
// The class library's string ids of the system commands (the program's
// string table holds them).
constexpr UINT kIdsSize = 61184, kIdsMove = 61185, kIdsMinimize = 61186, kIdsMaximize = 61187, kIdsClose = 61190,
               kIdsRestore = 61202;

void NameSystemMenu(QMdiSubWindow* pSub)
{
    QMenu* pMenu = pSub->systemMenu();
    if (!pMenu) return;
    struct CItem {
        const char* pszQt;   // Qt's text, as its translation gives it now
        UINT nIDS;           // 0: the item goes
        char chKey;
    };
    static const CItem kItems[] = {
        {"&Restore", kIdsRestore, 'R'},   {"&Move", kIdsMove, 'M'},         {"&Size", kIdsSize, 'S'},
        {"Mi&nimize", kIdsMinimize, 'N'}, {"Ma&ximize", kIdsMaximize, 'X'}, {"Stay on &Top", 0, 0},
        {"&Close", kIdsClose, 'C'},
    };
    for (QAction* pAction : pMenu->actions()) {
        for (const CItem& item : kItems) {
            if (pAction->text() != QMdiSubWindow::tr(item.pszQt)) continue;
            if (!item.nIDS) {
                pAction->setVisible(false);
                break;
            }
            CString strName;
            if (const char* psz = AfxFindString(item.nIDS)) AfxExtractSubString(strName, psz, 1);
            if (!strName.IsEmpty())
                pAction->setText(QString::fromUtf8(strName.GetString()) + QString("(&%1)").arg(QChar(item.chKey)));
            break;
        }
    }
}
}  // namespace

CMDIChildWnd::CMDIChildWnd() = default;
CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const CRect& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // A main window of another class gives null here and ends in the failure branch.
    if (!pParentWnd) pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (!pParentWnd || !pParentWnd->GetMDIClient()->m_hWnd) {
        // No window was made, so no destruction will trigger this cleanup; it is called by hand,
        // and the object isn't used after it.
        PostNcDestroy();
        return FALSE;
    }
    // Set before CreateEx, so that the menu is known when the frame picks one on this window's
    // first activation.
    if (pContext && pContext->m_pNewDocTemplate) {
        m_pTemplate = pContext->m_pNewDocTemplate;
        m_pMenuShared = m_pTemplate->GetSharedMenu();
    }
    int x = rect.left, y = rect.top, cx = 0, cy = 0;
    if (rect.left != CW_USEDEFAULT) {
        cx = rect.Width();
        cy = rect.Height();
    } else {
        // Each new window a little below and right of the last, as the desktop places them.
        int n = (int)pParentWnd->GetMDIChildren().size() % 8;
        // The count is taken before this window joins: with the earlier ones still open, the first
        // is placed at 0, the fourth at 72 and the ninth at 0 again.
        x = y = 24 * n;
        CRect rcClient;
        pParentWnd->GetMDIClient()->GetClientRect(&rcClient);
        // Three quarters of the client area with a lower limit: a client of 800 by 160 gives 600
        // by 150, since 120 would be too low.
        cx = std::max(200, rcClient.Width() * 3 / 4);
        cy = std::max(150, rcClient.Height() * 3 / 4);
    }
    // A title set earlier, such as the one from LoadFrame, is kept.
    if (lpszWindowName && m_strTitle.IsEmpty()) m_strTitle = lpszWindowName;
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, x, y, cx, cy,
                    pParentWnd->GetMDIClient()->m_hWnd, 0, pContext);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFull;
    strFull.LoadString(nIDResource);
    AfxExtractSubString(m_strTitle, strFull.GetString(), 0);
    // Shown by InitialUpdateFrame, once the view is ready.
    if (!Create(nullptr, m_strTitle.GetString(), (dwDefaultStyle | WS_CHILD) & ~WS_VISIBLE, rectDefault,
                DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd), pContext))
        return FALSE;
    SetIconFromResource(nIDResource);
    return TRUE;
}

void CMDIChildWnd::AttachToParentWidget(QWidget* pOuter, CWnd* pParentWnd)
{
    CMDIClientWnd* pClient = static_cast<CMDIClientWnd*>(pParentWnd);
    QMdiArea* pArea = pClient->GetArea();
    if (!pArea) {
        CFrameWnd::AttachToParentWidget(pOuter, pParentWnd);
        return;
    }
    m_pSubWindow = new QMdiSubWindow();
    m_pSubWindow->setWidget(pOuter);
    m_pSubWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    pArea->addSubWindow(m_pSubWindow);
    m_pSubWindow->hide();
    QObject::connect(m_pSubWindow, &QMdiSubWindow::windowStateChanged, m_pSubWindow, [this] {
        if (CMDIFrameWnd* pFrame = m_hWnd ? GetMDIFrame() : nullptr) pFrame->OnMDIChildStateChanged(this);
    });
    // The main frame's window keys close and cycle the windows; the
    // sub-window's own close key (Ctrl+F4 or Ctrl+W by desktop theme, one per
    // window) would only make them ambiguous.
    for (QAction* pAction : m_pSubWindow->actions()) pAction->setShortcuts({});
    NameSystemMenu(m_pSubWindow);
}

// The sub-window, not the widget inside it, holds the position and size within the area.
QWidget* CMDIChildWnd::GetPlacementWidget() const
{
    return m_pSubWindow ? static_cast<QWidget*>(m_pSubWindow) : CFrameWnd::GetPlacementWidget();
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const { return DYNAMIC_DOWNCAST(CMDIFrameWnd, GetParentFrame()); }

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    MDIActivate();
}

void CMDIChildWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    // The sub-window draws the frame and the caption.
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && pDoc) {
        CString str = pDoc->GetTitle();
        // A document shown in several windows gets numbered titles: "Report" with m_nWindow = 2
        // becomes "Report:2".
        if (m_nWindow > 0) {
            CString strNum;
            strNum.Format(":%d", m_nWindow);
            str += strNum;
        }
        CString strOld;
        GetWindowText(strOld);
        if (str != strOld) SetWindowText(str.GetString());
    }
    // The main frame's title includes the active document's name, so it is refreshed even if this
    // window's text stayed the same.
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->DelayUpdateFrameTitle();
}

// Called by CMDIFrameWnd::HandleActivation, with FALSE on the window being left and then TRUE on
// the new one.
void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    CView* pView = GetActiveView();
    if (!pView) return;
    if (bActivate && pActivateWnd == this) pView->OnActivateView(TRUE, pView, pView);
    else if (!bActivate) pView->OnActivateView(FALSE, pView, pView);
}

void CMDIChildWnd::OnDestroy()
{
    // Out of the area first, so that another window becomes active while this
    // one still exists; it takes over a maximised place.
    if (m_pSubWindow) {
        bool bMaximized = m_pSubWindow->isMaximized();
        if (QMdiArea* pArea = m_pSubWindow->mdiArea()) pArea->removeSubWindow(m_pSubWindow);
        if (CMDIFrameWnd* pFrame = GetMDIFrame()) {
            // Removal from the area may already have activated another window through its signal.
            // If not, the last other child in the list takes over. With none left, null still gets
            // through HandleActivation, because this sub-window is no longer in the area's list.
            if (pFrame->MDIGetActive() == this) {
                std::vector<CMDIChildWnd*> v = pFrame->GetMDIChildren();
                CMDIChildWnd* pNext = nullptr;
                for (CMDIChildWnd* p : v)
                    if (p != this) pNext = p;
                pFrame->HandleActivation(pNext ? pNext->GetSubWindow() : nullptr);
            }
            CMDIChildWnd* pActive = pFrame->MDIGetActive();
            if (bMaximized && pActive && pActive != this) pActive->GetSubWindow()->showMaximized();
        }
    }
    CFrameWnd::OnDestroy();
}

void CMDIChildWnd::PostNcDestroy()
{
    // Goes by the main window, since after a failed Create there is no parent to ask.
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (pFrame) pFrame->DelayUpdateFrameTitle();
    CFrameWnd::PostNcDestroy();
}
