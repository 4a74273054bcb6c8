// SPDX-License-Identifier: Apache-2.0
// CWnd: creation, destruction, family, text, messages by number and the
// default handlers that need no geometry or painting.
#include "framework/Wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <algorithm>
#include <unordered_map>

#include "framework/DC.h"
#include "framework/Font.h"
#include "framework/CmdUI.h"
#include "framework/WndInternal.h"

// Ties a CWnd to Qt widgets: an outer widget, and inside it either a client widget or a Qt
// control. CreateEx builds them, issues a handle, links the window to its parent and then calls
// OnCreate and OnSize; CWndImpl::Destroy takes it apart and ends with OnNcDestroy. Two static
// tables lead from handles and from widgets back to windows. Handlers may destroy the window they
// run in, so creation tests m_hWnd again after calling them. Messages by number enter at
// WindowProc and go on to the command and notification maps.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;

namespace {
// Handles are serial numbers, never given twice: a handle kept after its
// window went finds nothing, whatever window lives at that address now.
std::unordered_map<HWND, CWnd*>& LiveWindows()
{
    static std::unordered_map<HWND, CWnd*> live;
    return live;
}
// Counting starts at 1, so a null handle is never issued and FromHandle(nullptr) finds nothing.
HWND NewHandle()
{
    static uintptr_t s_nLast = 0;
    return reinterpret_cast<HWND>(++s_nLast);
}
// Keyed by address, so an entry has to be removed before its widget is deleted: a later widget
// could be given the same address.
std::unordered_map<const QWidget*, CWnd*>& WidgetMap()
{
    static std::unordered_map<const QWidget*, CWnd*> map;
    return map;
}
}  // namespace

void AfxRegisterWidget(const QWidget* pWidget, CWnd* pWnd) { WidgetMap()[pWidget] = pWnd; }
void AfxUnregisterWidget(const QWidget* pWidget) { WidgetMap().erase(pWidget); }

CWnd::CWnd() : m_pImpl(std::make_unique<CWndImpl>()) { m_pImpl->pWnd = this; }

CWnd::~CWnd()
{
    // Derived parts are gone already: only the plain window's teardown runs.
    if (m_hWnd) CWndImpl::Destroy(this, false);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    auto it = LiveWindows().find(hWnd);
    return it == LiveWindows().end() ? nullptr : it->second;
}

// Climbs from the widget to its ancestors and returns the nearest registered window, so an inner
// part of a compound control resolves to the control's CWnd. Null when no ancestor is registered.
CWnd* CWnd::FromWidget(const QWidget* pWidget)
{
    for (const QWidget* p = pWidget; p; p = p->parentWidget()) {
        auto it = WidgetMap().find(p);
        if (it != WidgetMap().end()) return it->second;
    }
    return nullptr;
}

QWidget* CWnd::GetWidget() const { return m_pImpl->pOuter.data(); }
QWidget* CWnd::GetClientWidget() const { return m_pImpl->pClient.data(); }
QWidget* CWnd::CreateControlWidget(QWidget*) { return nullptr; }
// The widget that gets moved, reparented, hidden and deleted for this window. An override may
// return another one than pOuter; SetWindowText allows for the two being different.
QWidget* CWnd::GetPlacementWidget() const { return m_pImpl->pOuter.data(); }

void CWnd::AttachToParentWidget(QWidget* pOuter, CWnd* pParentWnd)
{
    pOuter->setParent(pParentWnd->GetClientWidget());
}

// Adds WS_CHILD, so a parent that has a client widget is required; with a null parent CreateEx
// fails.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const CRect& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.Width(), rect.Height(), pParentWnd ? pParentWnd->m_hWnd : nullptr, nID,
                    pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const CRect& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.Width(), rect.Height(), pParentWnd ? pParentWnd->m_hWnd : nullptr, nID,
                    lpParam);
}

// The other overloads end here. When creation is refused before there is a handle, PostNcDestroy
// is still called, so an object that deletes itself there is not leaked; after such a FALSE the
// caller must not assume the object exists. Calling this on a window that already exists returns
// FALSE and leaves it alone.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, UINT_PTR nIDorHMenu,
                    LPVOID lpParam)
{
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.lpCreateParams = lpParam;
    cs.hInstance = nullptr;
    // PreCreateWindow gets cs by reference and may change it, so the code below reads cs and no
    // longer the parameters.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    CWnd* pParent = FromHandle(cs.hwndParent);
    const CWndClassInfo* pClass = AfxFindWndClass(cs.lpszClass ? cs.lpszClass : AFX_WND);
    bool bChild = (cs.style & WS_CHILD) != 0;
    if (!pClass || (bChild && (!pParent || !pParent->GetClientWidget()))) {
        PostNcDestroy();
        return FALSE;
    }
    // CW_USEDEFAULT in x sets both coordinates, and in cx both sizes; y and cy are not tested for
    // it.
    if (cs.x == CW_USEDEFAULT) { cs.x = 40; cs.y = 40; }
    if (cs.cx == CW_USEDEFAULT) { cs.cx = 800; cs.cy = 600; }
    cs.cx = std::max(0, cs.cx);
    cs.cy = std::max(0, cs.cy);

    // WS_VISIBLE is held back because the window is not shown until the end, after OnCreate and
    // OnSize.
    m_dwStyle = cs.style & ~WS_VISIBLE;
    m_dwExStyle = cs.dwExStyle;
    // For a child the hMenu field carries the control id; other windows get id 0.
    m_nID = bChild ? (UINT)cs.hMenu : 0;
    m_strText = cs.lpszName ? cs.lpszName : "";
    m_pImpl->pClass = pClass;

    QWidget* pTopParent = nullptr;
    Qt::WindowFlags flags = Qt::Widget;
    if (!bChild) {
        flags = Qt::Window;
        if (pParent) {
            pTopParent = pParent->GetWidget() ? pParent->GetWidget()->window() : nullptr;
            // Only a popup with an owner becomes a Qt tool window; a popup without one stays an
            // ordinary top-level window.
            if (cs.style & WS_POPUP) flags = Qt::Tool;
        }
    }
    CWndWidget* pOuter = new CWndWidget(this, pTopParent, flags);
    m_pImpl->pOuter = pOuter;
    QWidget* pControl = CreateControlWidget(pOuter);
    if (pControl) {
        m_pImpl->bControl = true;
        m_pImpl->pClient = pControl;
        AfxRegisterWidget(pControl, this);
        pControl->setParent(pOuter);
        pControl->installEventFilter(pOuter);
    } else {
        m_pImpl->pClient = new CClientWidget(this, pOuter);
    }
    // The handle is entered before OnCreate, so handlers can already find this window and create
    // children in it.
    m_hWnd = NewHandle();
    LiveWindows()[m_hWnd] = this;
    if (bChild) {
        m_pParentWnd = pParent;
        pParent->m_children.push_back(this);
        AttachToParentWidget(pOuter, pParent);
    } else {
        m_pOwnerWnd = pParent;
        pOuter->setWindowTitle(QString::fromUtf8(m_strText.GetString()));
    }
    // m_strText is set already, but a Qt control shows its own text and has to be given it.
    if (!m_strText.IsEmpty() && m_pImpl->bControl) SetWindowText(m_strText.GetString());
    if (cs.style & WS_DISABLED) pOuter->setEnabled(false);

    // nPosDepth brackets geometry changes made by this code itself, here and in SetParent. It is a
    // counter so that brackets can nest; keep each increment paired with its decrement.
    ++m_pImpl->nPosDepth;
    GetPlacementWidget()->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    --m_pImpl->nPosDepth;
    m_pImpl->rcPlacementKnown = pOuter->geometry();
    DoNcCalcSize();

    // A result of -1 cancels creation through the full teardown, which ends in PostNcDestroy, so
    // no member is touched after it.
    if (OnCreate(&cs) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (!m_hWnd) return FALSE;
    CRect rcClient;
    GetClientRect(&rcClient);
    m_pImpl->sizeClientSent = rcClient.Size();
    // Reports the client size, not the outer cx and cy that were asked for.
    OnSize(SIZE_RESTORED, rcClient.Width(), rcClient.Height());
    if (!m_hWnd) return FALSE;
    if (cs.style & WS_VISIBLE) ShowWindow(SW_SHOW);
    return m_hWnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    CWndImpl::Destroy(this, false);
    return TRUE;
}

// For a widget that is already going away. The handle test makes this do nothing when Destroy has
// run before.
void AfxWidgetGone(CWnd* pWnd)
{
    if (pWnd->m_hWnd) CWndImpl::Destroy(pWnd, true);
}

// Callers make sure that m_hWnd is set. The order matters: OnDestroy still sees the handle and the
// children, then the children go, then the link to the parent, then the widgets and the handle.
void CWndImpl::Destroy(CWnd* pWnd, bool bWidgetGone)
{
    CWndImpl* p = pWnd->Impl();
    if (CWnd::GetCapture() == pWnd) CWnd::ReleaseCapture();
    if (CWnd::GetLockedWindow() == pWnd) pWnd->UnlockWindowUpdate();
    AfxForgetWindow(pWnd);

    pWnd->OnDestroy();
    // Children go after their parent heard WM_DESTROY, as the window system does it.
    // By handle: destroying one child may take others with it.
    std::vector<HWND> children;
    // With children 5, 6 and 7, destroying 5 may also destroy 6; FromHandle(6) then gives null and
    // the loop goes on to 7. The copy is needed too because each child removes itself from
    // m_children.
    for (CWnd* pChild : pWnd->m_children) children.push_back(pChild->m_hWnd);
    for (HWND hChild : children)
        if (CWnd* pLive = CWnd::FromHandle(hChild)) pLive->DestroyWindow();
    if (CWnd* pParent = pWnd->m_pParentWnd) {
        auto& v = pParent->m_children;
        v.erase(std::remove(v.begin(), v.end(), pWnd), v.end());
        pWnd->m_pParentWnd = nullptr;
    }

    // Asked for before pOuter is cleared, since the default GetPlacementWidget reads it. When the
    // widget is gone already, null keeps it from being hidden or deleted again.
    QWidget* pPlacement = bWidgetGone ? nullptr : pWnd->GetPlacementWidget();
    if (CWndWidget* pOuter = p->pOuter) {
        // The widget lives on until deleteLater takes effect, so its pointer back is cut now; a
        // late event must not reach a CWnd that may be deleted.
        pOuter->m_pWnd = nullptr;
        AfxUnregisterWidget(pOuter);
    }
    if (QWidget* pClient = p->pClient) {
        if (CClientWidget* pc = dynamic_cast<CClientWidget*>(pClient)) pc->m_pWnd = nullptr;
        AfxUnregisterWidget(pClient);
    }
    if (pPlacement) {
        // Deleted later: this may run inside one of the widget's own events.
        pPlacement->hide();
        pPlacement->deleteLater();
    }
    p->pOuter = nullptr;
    p->pClient = nullptr;
    p->imgBacking = QImage();
    p->rgnUpdate = QRegion();
    // Has to come before m_hWnd is cleared, because the handle is the key.
    LiveWindows().erase(pWnd->m_hWnd);
    AfxForgetWindow(pWnd);
    pWnd->m_hWnd = nullptr;
    // Stays last: it leads to PostNcDestroy, where an override may delete the object.
    pWnd->OnNcDestroy();
}

void CWnd::PostNcDestroy() {}

int CWnd::SetDlgCtrlID(int nID)
{
    int nOld = (int)m_nID;
    m_nID = (UINT)nID;
    return nOld;
}

// Returns 0 both for a window without a class and for an index not listed here, so 0 alone does
// not tell them apart.
uintptr_t CWnd::GetClassLong(int nIndex) const
{
    const CWndClassInfo* p = m_pImpl->pClass;
    if (!p) return 0;
    switch (nIndex) {
    case GCL_HBRBACKGROUND: return reinterpret_cast<uintptr_t>(p->hbrBackground);
    case GCL_HCURSOR: return reinterpret_cast<uintptr_t>(p->hCursor);
    case GCL_HICON: return reinterpret_cast<uintptr_t>(p->hIcon);
    case GCL_STYLE: return p->nClassStyle;
    default: return 0;
    }
}

HBRUSH CWnd::GetClassBackground() const
{
    return m_pImpl->pClass ? m_pImpl->pClass->hbrBackground : nullptr;
}

// Returns the former parent, which is null for a top-level window; null also comes back when the
// new parent has no client widget, and then nothing has changed. A null argument makes the window
// top-level.
CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    CWnd* pOld = m_pParentWnd;
    if (!m_hWnd || pWndNewParent == pOld || pWndNewParent == this) return pOld;
    if (pWndNewParent && !pWndNewParent->GetClientWidget()) return nullptr;
    if (pOld) {
        auto& v = pOld->m_children;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    QWidget* pPlacement = GetPlacementWidget();
    // Qt hides a widget when its parent changes, so position and visibility are put back
    // afterwards. The numbers are kept as they are: a window at (10, 20) in the old parent is at
    // (10, 20) in the new one.
    QPoint pt = pPlacement->pos();
    bool bVisible = (m_dwStyle & WS_VISIBLE) != 0;
    ++m_pImpl->nPosDepth;
    if (pWndNewParent) {
        m_pParentWnd = pWndNewParent;
        pWndNewParent->m_children.push_back(this);
        pPlacement->setParent(pWndNewParent->GetClientWidget());
    } else {
        m_pParentWnd = nullptr;
        pPlacement->setParent(nullptr, Qt::Window);
    }
    pPlacement->move(pt);
    pPlacement->setVisible(bVisible);
    --m_pImpl->nPosDepth;
    m_pImpl->rcPlacementKnown = m_pImpl->pOuter->geometry();
    return pOld;
}

// Follows parents but not m_pOwnerWnd, so an owned popup is its own top level.
CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* p = this;
    while (p->m_pParentWnd) p = p->m_pParentWnd;
    return const_cast<CWnd*>(p);
}

// Looks at direct children only; when ids repeat, the one added first wins.
CWnd* CWnd::GetDlgItem(int nID) const
{
    for (CWnd* p : m_children)
        if ((int)p->m_nID == nID) return p;
    return nullptr;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL) const
{
    // Breadth first with an explicit queue: window trees may be deep.
    std::vector<const CWnd*> queue{this};
    // Goes by index because push_back may reallocate the queue. A grandchild with the id is found
    // only if no direct child has it, and the starting window itself is not compared.
    for (size_t i = 0; i < queue.size(); ++i)
        for (CWnd* p : queue[i]->m_children) {
            if ((int)p->m_nID == nID) return p;
            queue.push_back(p);
        }
    return nullptr;
}

// True at any depth. A window is not its own child, and null gives FALSE.
BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    for (const CWnd* p = pWnd ? pWnd->m_pParentWnd : nullptr; p; p = p->m_pParentWnd)
        if (p == this) return TRUE;
    return FALSE;
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    m_strText = lpszString ? lpszString : "";
    QString str = QString::fromUtf8(m_strText.GetString());
    if (QWidget* pOuter = GetWidget()) {
        if (pOuter->isWindow()) pOuter->setWindowTitle(str);
        if (QWidget* pPlacement = GetPlacementWidget(); pPlacement && pPlacement != pOuter)
            pPlacement->setWindowTitle(str);
    }
    // Stays null for a plain window; qobject_cast passes null through, so no branch below is
    // taken.
    QWidget* pControl = m_pImpl->bControl ? GetClientWidget() : nullptr;
    if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) pEdit->setText(str);
    else if (auto* pLabel = qobject_cast<QLabel*>(pControl)) pLabel->setText(str);
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pControl)) pButton->setText(str);
    else if (auto* pText = qobject_cast<QTextEdit*>(pControl)) pText->setPlainText(str);
}

// Edit controls are read live, because what the user types changes the widget and not m_strText.
void CWnd::GetWindowText(CString& rString) const
{
    QWidget* pControl = m_pImpl->bControl ? GetClientWidget() : nullptr;
    if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) rString = pEdit->text().toUtf8().toStdString();
    else if (auto* pText = qobject_cast<QTextEdit*>(pControl)) rString = pText->toPlainText().toUtf8().toStdString();
    else rString = m_strText;
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    if (!lpszStringBuf || nMaxCount <= 0) return 0;
    CString str;
    GetWindowText(str);
    // nMaxCount counts bytes; a character that does not fit whole is left out.
    int n = std::min(str.GetLength(), nMaxCount - 1);
    while (n > 0 && n < str.GetLength() && ((unsigned char)str.GetString()[n] & 0xC0) == 0x80) --n;
    // With two characters of 3 bytes each and nMaxCount 6, n starts at 5, steps back over
    // continuation bytes to 3, and the first character is copied whole with its terminator; the
    // result is 3.
    std::copy(str.GetString(), str.GetString() + n, lpszStringBuf);
    lpszStringBuf[n] = 0;
    return n;
}

// Keeps the pointer and not a copy, so the CFont must outlive its use here. A null font leaves the
// Qt control's current font in place.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    m_pFont = pFont;
    // A Qt control draws its own text: it takes the font itself.
    if (pFont && m_pImpl->bControl && GetClientWidget()) GetClientWidget()->setFont(pFont->GetQFont());
    if (bRedraw && m_hWnd) Invalidate();
}

// A direct call with no queue: the handler has finished when this returns.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT:
        SetFont(reinterpret_cast<CFont*>(wParam), (BOOL)lParam);
        return 0;
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_NOTIFY: {
        LRESULT lResult = 0;
        OnNotify(wParam, lParam, &lResult);
        return lResult;
    }
    default:
        return 0;
    }
}

void CWnd::SendIdleUpdateToDescendants()
{
    std::vector<CWnd*> queue{this};
    // The list grows while it is walked, hence the index. The handle is tested when a window's
    // turn comes, as an earlier handler may have destroyed it.
    for (size_t i = 0; i < queue.size(); ++i) {
        CWnd* p = queue[i];
        if (!p->m_hWnd) continue;
        p->OnIdleUpdateCmdUI();
        for (CWnd* pChild : p->m_children) queue.push_back(pChild);
    }
}

// Fills in the sender fields of the caller's header, or of a local one when there is no extra
// data. The local one suffices because OnNotify is called directly. Without a parent the result is
// 0.
LRESULT CWnd::SendNotifyToParent(UINT nCode, NMHDR* pHdr)
{
    NMHDR hdr{};
    if (!pHdr) pHdr = &hdr;
    pHdr->hwndFrom = m_hWnd;
    pHdr->idFrom = m_nID;
    pHdr->code = nCode;
    CWnd* pParent = GetParent();
    if (!pParent) return 0;
    LRESULT lResult = 0;
    pParent->OnNotify(m_nID, reinterpret_cast<LPARAM>(pHdr), &lResult);
    return lResult;
}

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnDestroy() {}
// An override has to call this one, or PostNcDestroy is not reached.
void CWnd::OnNcDestroy() { PostNcDestroy(); }
void CWnd::OnClose() { DestroyWindow(); }
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnMove(int, int) {}
void CWnd::OnWindowPosChanging(WINDOWPOS*) {}
void CWnd::OnShowWindow(BOOL, UINT) {}
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) {}
void CWnd::OnSizeParent(AFX_SIZEPARENTPARAMS*) {}
void CWnd::OnIdleUpdateCmdUI() {}

namespace {
UINT g_nCurrentCommand = 0;
}

UINT CWnd::GetCurrentCommandID() { return g_nCurrentCommand; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // The id is the low 16 bits: 0x0001E101 gives 0xE101. An id of 0 is refused.
    UINT nID = (UINT)(wParam & 0xFFFF);
    if (nID == 0) return FALSE;
    // Commands can nest: if the handler of 100 sends 200, the current id is 200 during the inner
    // call and 100 again after it.
    UINT nOuter = g_nCurrentCommand;
    g_nCurrentCommand = nID;
    BOOL bResult = OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    g_nCurrentCommand = nOuter;
    return bResult;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (!pHdr) return FALSE;
    LRESULT lDummy = 0;
    if (!pResult) pResult = &lDummy;
    // The control gets its own notification first (reflection). The map is
    // searched by the sender's control id (0 for senders that are no window).
    CWnd* pChild = FromHandle(pHdr->hwndFrom);
    // When the control handles its own notification, this window's map is not searched.
    if (pChild && pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
    return DispatchNotify(AfxKindNotify, pChild ? (UINT)pChild->GetDlgCtrlID() : 0, pHdr, pResult);
}

// Only WM_NOTIFY is reflected. The id is 0 because the control searches its own map, where no
// sender needs telling apart.
BOOL CWnd::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pLResult)
{
    if (message != WM_NOTIFY) return FALSE;
    NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
    return DispatchNotify(AfxKindNotifyReflect, 0, pHdr, pLResult);
}
