// SPDX-License-Identifier: Apache-2.0
// CWnd: a window of the window layer, over a Qt widget.
//
// Each CWnd owns an outer widget whose geometry is the window rectangle and a
// client widget placed at the client rectangle that OnNcCalcSize answers.
// Child windows are widgets of the parent's client widget, so their positions
// are the parent's client coordinates. Messages are virtual handlers; the
// base version of each is the default processing. See README.md.
#pragma once
#include <memory>
#include <vector>

#include "framework/CmdTarget.h"
#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/WndTypes.h"

// What a window's own tool hit test answers (CWnd::OnToolHitTest).
struct TOOLINFO {
    CRect rect;          // where the tip holds, in the window's client coordinates
    CString strText;     // several lines apart by '\n'
};

class QWidget;
class QImage;
class CDC;
class CFont;
class CFrameWnd;
class CRgn;
struct CCreateContext;
struct CWndImpl;

struct CREATESTRUCT {
    LPVOID lpCreateParams = nullptr;   // the CCreateContext* of frames and views
    HINSTANCE hInstance = nullptr;
    UINT_PTR hMenu = 0;                // a child's control id
    HWND hwndParent = nullptr;
    int cy = 0, cx = 0, y = 0, x = 0;
    DWORD style = 0;
    LPCTSTR lpszName = nullptr;
    LPCTSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0, y = 0, cx = 0, cy = 0;   // parent client coordinates (screen for top-level windows)
    UINT flags = 0;
};

struct NCCALCSIZE_PARAMS {
    // rgrc[0]: in, the proposed window rectangle; out, the client rectangle,
    // both in parent client coordinates (screen for top-level windows).
    CRect rgrc[3];
};

// The frame's layout hands each child a rectangle to take its part from.
struct AFX_SIZEPARENTPARAMS {
    CRect rect;        // what is left of the parent's client area; bars shrink it
    CSize sizeTotal;   // what the bars took, summed
    BOOL bStretch = TRUE;
    BOOL bQuery = FALSE;   // only measure: do not move any window
};

// RepositionBars modes
constexpr UINT reposDefault = 0, reposQuery = 1, reposExtra = 2;

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;   // this window while it exists, else null
    // The window of a handle, or null when it no longer exists.
    static CWnd* FromHandle(HWND hWnd);
    // The window that a widget belongs to (the widget itself or an ancestor).
    static CWnd* FromWidget(const QWidget* pWidget);
    QWidget* GetWidget() const;         // the outer widget (window rectangle)
    QWidget* GetClientWidget() const;   // the client-area widget (a control's own widget)

    // Creation. A null class name is the plain window class (CS_DBLCLKS, arrow).
    // Not virtual: window classes create themselves through their own Create.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const CRect& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const CRect& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, UINT_PTR nIDorHMenu,
                  LPVOID lpParam = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL DestroyWindow();
    // After the window is gone; frames and views delete themselves here.
    virtual void PostNcDestroy();

    DWORD GetStyle() const { return m_dwStyle; }
    int GetDlgCtrlID() const { return (int)m_nID; }
    int SetDlgCtrlID(int nID);
    // GCL_HBRBACKGROUND (a CBrush*), GCL_HCURSOR, GCL_HICON, GCL_STYLE of the window's class.
    uintptr_t GetClassLong(int nIndex) const;
    HBRUSH GetClassBackground() const;

    // Family
    CWnd* GetParent() const { return m_pParentWnd; }
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const { return m_pOwnerWnd ? m_pOwnerWnd : m_pParentWnd; }
    void SetOwner(CWnd* pOwnerWnd) { m_pOwnerWnd = pOwnerWnd; }
    // The nearest frame above; defined with the frames (FrameWnd.cpp).
    CFrameWnd* GetParentFrame() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetDlgItem(int nID) const;
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    const std::vector<CWnd*>& GetChildren() const { return m_children; }
    BOOL IsChild(const CWnd* pWnd) const;
    virtual BOOL IsFrameWnd() const { return FALSE; }

    // Geometry
    void GetWindowRect(CRect* lpRect) const;   // screen coordinates
    void GetClientRect(CRect* lpRect) const;   // (0, 0, width, height) of the client area
    // The client rectangle in window coordinates (origin at the window's top-left).
    CRect GetClientRectInWindow() const;
    void ClientToScreen(CPoint* lpPoint) const;
    void ClientToScreen(CRect* lpRect) const;
    void ScreenToClient(CPoint* lpPoint) const;
    void ScreenToClient(CRect* lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(const CRect& rect, BOOL bRepaint = TRUE);
    // pWndInsertAfter: null, &wndTop or &wndBottom (or a sibling: placed below it).
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    // adjustBorder (0) or adjustOutside (1, also counts a client edge).
    virtual void CalcWindowRect(CRect* lpClientRect, UINT nAdjustType = 0);
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsZoomed() const;
    void BringWindowToTop();
    // Places the children that take a part of this window's client area
    // (OnSizeParent) and gives the rest to child nIDLeftOver.
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        CRect* lpRectParam = nullptr, const CRect* lpRectClient = nullptr,
                        BOOL bStretch = TRUE);

    // Painting
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const CRect* lpRect, BOOL bErase = TRUE);
    void ValidateRect(const CRect* lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(const CRect* lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // Surfaces owned by the caller's ReleaseDC: the client area, or with
    // DCX_WINDOW the whole window. DCX_LOCKWINDOWUPDATE on the window locked
    // by LockWindowUpdate draws over its children too.
    CDC* GetDCEx(CRgn* prgnClip, DWORD flags);
    int ReleaseDC(CDC* pDC);
    // Freezes what the window shows, children included, until unlocked; one
    // window at a time.
    BOOL LockWindowUpdate();
    void UnlockWindowUpdate();
    static CWnd* GetLockedWindow();
    // What the window shows: the non-client and client drawing (tests read it).
    const QImage& GetBackingImage() const;
    // The frozen picture of a locked window, with what was drawn over it.
    const QImage* GetLockImage() const;

    // Text and font
    // Virtual so that windows showing their text elsewhere (a status bar's
    // message pane) can take it.
    virtual void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const { return m_pFont; }

    // Mouse capture and focus
    CWnd* SetCapture();
    static BOOL ReleaseCapture();
    static CWnd* GetCapture();
    CWnd* SetFocus();
    static CWnd* GetFocus();
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    BOOL IsToolTipsEnabled() const { return m_bToolTips; }
    // A window with tool tips enabled may answer for points of its own client
    // area: the tip's text and the rectangle (client coordinates) it holds
    // for, and a number for the tool; -1 (the default) leaves the tip to the
    // window's parent, as for a child window.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;


    // Messages by number, for the few that are sent rather than called:
    // WM_SETFONT (wParam a CFont*), WM_COMMAND, WM_NOTIFY (lParam an NMHDR*).
    // Controls override WindowProc for their own messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Calls OnIdleUpdateCmdUI on this window and every descendant.
    void SendIdleUpdateToDescendants();
    // Sends a notification with code nCode (pHdr's hwndFrom, idFrom and code are
    // filled in) to the parent; answers the parent's result.
    LRESULT SendNotifyToParent(UINT nCode, NMHDR* pHdr = nullptr);

    // Message handlers. Each base version is the default processing.
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnClose();
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    virtual void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);
    virtual void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    virtual LRESULT OnNcHitTest(CPoint point);   // screen point; an HT code
    virtual void OnNcPaint();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // Client mouse messages: client coordinates (negative outside, under capture).
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    // Non-client mouse messages: the hit-test code and the screen point.
    virtual void OnNcLButtonDown(UINT nHitTest, CPoint point);
    virtual void OnNcLButtonUp(UINT nHitTest, CPoint point);
    virtual void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    virtual void OnNcRButtonDown(UINT nHitTest, CPoint point);
    virtual void OnNcMouseMove(UINT nHitTest, CPoint point);
    virtual void OnCaptureChanged(CWnd* pWnd);   // pWnd: the window that gains the capture
    // Keys by virtual-key code (VK_ of Resources.h, 'A'..'Z', '0'..'9'); while
    // a window has the capture it gets them (so a drag can end on Escape).
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    // WM_COMMAND: routes nID (LOWORD(wParam)) through OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // The id of the command being carried out (for handlers shared by several ids).
    static UINT GetCurrentCommandID();
    // WM_NOTIFY from child control wParam: the control first gets it back
    // (OnChildNotify, its ON_NOTIFY_REFLECT entries), then this window's map.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pLResult);
    // The frame's layout asks each child for its part (see RepositionBars).
    virtual void OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout);
    // At idle time, for every window of every frame (control bars update their items here).
    virtual void OnIdleUpdateCmdUI();
    // Updates the child windows that carry command ids (enabled, checked,
    // text) through this window's map, then pTarget's command route. With
    // bDisableIfNoHndler a push button that no target handles is disabled.
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
    // The text of the tool tip for child pChild (TTN_NEEDTEXTA to this window
    // by default); empty for none.
    virtual CString GetToolTipText(CWnd* pChild);
    // Files dragged from the desktop may be dropped on this window (and on its
    // children that take none themselves); OnDropFiles gets their paths once
    // the drop is over. The default handler ignores them.
    void DragAcceptFiles(BOOL bAccept = TRUE);
    virtual void OnDropFiles(const std::vector<CString>& arrFiles);

    static const CWnd wndTop;
    static const CWnd wndBottom;

protected:
    // The widget for the client area of a control window (a Qt control), or
    // null for an ordinary window whose client area paints through OnPaint.
    virtual QWidget* CreateControlWidget(QWidget* pParentWidget);
    // Puts the outer widget into its parent; MDI children go into the MDI area.
    virtual void AttachToParentWidget(QWidget* pOuter, CWnd* pParentWnd);
    // The widget that moves when this window moves (the MDI sub-window for MDI children).
    virtual QWidget* GetPlacementWidget() const;

public:
    // Used by the widgets and the framework's internals.
    CWndImpl* Impl() const { return m_pImpl.get(); }
    void DoNcCalcSize();
    void HandleGeometryChange();

protected:
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    UINT m_nID = 0;
    CString m_strText;
    CWnd* m_pParentWnd = nullptr;
    CWnd* m_pOwnerWnd = nullptr;
    std::vector<CWnd*> m_children;
    CFont* m_pFont = nullptr;
    BOOL m_bToolTips = FALSE;
    std::unique_ptr<CWndImpl> m_pImpl;

    friend struct CWndImpl;
};

// The wait cursor and the cursor functions are in Cursor.h; AfxRegisterWndClass in WndClass.h.

// The mouse buttons held now (MK_LBUTTON, MK_RBUTTON, MK_MBUTTON), as the
// platform last reported them.
UINT AfxGetMouseButtons();

// LockWindowUpdate(NULL) unlocks the locked window.
BOOL LockWindowUpdate(HWND hWnd);
