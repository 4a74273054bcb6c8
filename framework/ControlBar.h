// SPDX-License-Identifier: Apache-2.0
// CControlBar: a bar along a side of a frame (tool bar, status bar, dock
// bar, sizable bars) that the frame's layout asks for its size, and that can
// sit in a dock bar of the frame or float in a small frame of its own.
//
// The bar style (GetBarStyle) is kept apart from the window style: it says
// where the bar is aligned, which borders it draws and how it behaves.
#pragma once
#include "framework/Wnd.h"
#include "framework/WndRef.h"

class CDC;
class CDockBar;
class CDockContext;
class CFrameWnd;

// Bar styles
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000, CBRS_ALIGN_TOP = 0x2000, CBRS_ALIGN_RIGHT = 0x4000,
                CBRS_ALIGN_BOTTOM = 0x8000, CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100, CBRS_BORDER_TOP = 0x0200, CBRS_BORDER_RIGHT = 0x0400,
                CBRS_BORDER_BOTTOM = 0x0800, CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_FLOATING = 0x0001, CBRS_SIZE_FIXED = 0x0002, CBRS_SIZE_DYNAMIC = 0x0004,
                CBRS_HIDE_INPLACE = 0x0008, CBRS_TOOLTIPS = 0x0010, CBRS_FLYBY = 0x0020,
                CBRS_BORDER_3D = 0x0040, CBRS_FLOAT_MULTI = 0x0080, CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_NOALIGN = 0x0000;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;      // 0x1400
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;       // 0x2800
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;     // 0x4100
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;    // 0x8200
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_ORIENT_ANY = CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT;
constexpr DWORD CBRS_ALL = 0x0040FFFF;

// CalcDynamicLayout modes
constexpr DWORD LM_STRETCH = 0x01,    // stretch to the full length
                LM_HORZ = 0x02,       // horizontal, else vertical
                LM_MRUWIDTH = 0x04,   // the most recently used (floating) size
                LM_HORZDOCK = 0x08,   // docked at the top or bottom
                LM_VERTDOCK = 0x10,   // docked left or right
                LM_LENGTHY = 0x20,    // nLength is a height, not a width
                LM_COMMIT = 0x40;     // keep nLength as the floating width

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwBarStyle; }
    // Stores the style; OnBarStyleChange sees the old and the new one.
    void SetBarStyle(DWORD dwStyle);
    // Sides the bar may dock on (CBRS_ALIGN_ bits, CBRS_FLOAT_MULTI); makes
    // the dock context that drags and toggles it.
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const;
    // The bar's window is shown (its own style, whatever its parents do).
    BOOL IsVisible() const;
    // The floating frame while floating, else the frame it docks in.
    CFrameWnd* GetDockingFrame() const;
    // The frame that the bar's commands and updates go to.
    CFrameWnd* GetCommandTarget() const;

    // The size for the frame's layout. The default of CalcDynamicLayout
    // answers CalcFixedLayout(dwMode & LM_STRETCH, dwMode & LM_HORZ).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    // Updates the bar's items through the command route of pTarget (at idle).
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // Draws the borders named by the CBRS_BORDER_ bits (2 pixels each) and
    // takes them off rect.
    virtual void DrawBorders(CDC* pDC, CRect& rect);
    // Two raised grip lines along the bar's leading end.
    virtual void DrawGripper(CDC* pDC, const CRect& rect);
    // Takes the borders and the gripper off rect (the inside of a bar of that
    // orientation).
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    // The window rectangle in the parent's client coordinates.
    CRect GetRectInParent() const;
    // Moves the window only when the rectangle differs (no needless messages).
    void MoveIfChanged(const CRect& rcInParent);

    CWndRef<CFrameWnd> m_pDockSite;          // the frame it docks in, also while floating
    CDockBar* m_pDockBar = nullptr;          // the dock bar holding it, or null
    CDockContext* m_pDockContext = nullptr;  // owned; made by EnableDocking
    DWORD m_dwDockStyle = 0;
    BOOL m_bAutoDelete = FALSE;              // deleted when its window goes
    int m_cxLeftBorder = 0, m_cxRightBorder = 0, m_cyTopBorder = 0, m_cyBottomBorder = 0;

    // Window messages
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    void OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout) override;
    void OnIdleUpdateCmdUI() override;
    // A press on a docked or floating bar moves it (the dock context's drag);
    // a double click toggles docked and floating.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;

    // Used by the dock bars: forget the dock bar and the frame without moving.
    void DetachFromDocking();

protected:
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);
    DWORD m_dwBarStyle = 0;
};

// The window as a control bar, or null when it is none.
CControlBar* AfxControlBarFromWnd(CWnd* pWnd);

// Takes a bar's strip off the frame's layout: size.cy of the top or bottom
// (bHorz) or size.cx of the left or right, on the side dwBarStyle aligns to.
// rc (the bar's rectangle, the layout's rectangle on entry) becomes the strip;
// the layout's rectangle and its total grow or shrink to match.
void AfxTakeBarStrip(AFX_SIZEPARENTPARAMS* pLayout, DWORD dwBarStyle, BOOL bHorz, CSize size, CRect& rc);
// The window class of bars: button face, arrow, double clicks (they toggle docking).
LPCTSTR AfxControlBarClass();
