// SPDX-License-Identifier: Apache-2.0
// CStatusBar: the bar at the bottom of a frame with a message pane (the
// frame's prompt, or the idle text) and indicator panes named by string ids.
//
// An indicator pane shows its text only while enabled. At idle each pane asks
// the frame's command route (ON_UPDATE_COMMAND_UI with the pane's id); the
// lock-key indicators (ID_INDICATOR_CAPS, _NUM, _SCRL) are enabled by default
// exactly when their key is on, as far as the desktop tells (see
// AfxIsLockKeyOn). The bar draws a size grip at its right end.
#pragma once
#include <vector>

#include "framework/ControlBar.h"

// Pane styles
constexpr UINT SBPS_NORMAL = 0x0000, SBPS_NOBORDERS = 0x0100, SBPS_POPOUT = 0x0200,
               SBPS_OWNERDRAW = 0x1000, SBPS_DISABLED = 0x04000000, SBPS_STRETCH = 0x08000000;
// Status bar window style: the size grip.
constexpr DWORD SBARS_SIZEGRIP = 0x0100;

// Whether lock key nID (ID_INDICATOR_CAPS, _NUM or _SCRL) is on. Read from
// the X11 keyboard indicators where the program runs on X11; FALSE where no
// desktop says (the offscreen platform, Wayland).
BOOL AfxIsLockKeyOn(UINT nIndicatorID);

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // Pane 0 is the message pane when lpIDArray[0] is ID_SEPARATOR; other
    // ids name strings whose text sets the pane's width.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return (int)m_panes.size(); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    // Client coordinates.
    void GetItemRect(int nIndex, CRect* lpRect) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    // What a pane shows: its text, or nothing while disabled.
    CString GetShownText(int nIndex) const;

    // The message pane's text is the window text.
    void SetWindowText(LPCTSTR lpszString) override;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    void OnSize(UINT nType, int cx, int cy) override;
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) override;
    void OnNcPaint() override;
    void OnPaint() override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT, CPoint) override {}
    // The size grip at the right end, client coordinates (empty without one).
    CRect GetGripRect() const;

private:
    struct CPane {
        UINT nID;
        UINT nStyle;
        int cxText;
        CString strText;
    };
    int TextHeight() const;
    void RecalcPaneRects();

    std::vector<CPane> m_panes;
    std::vector<CRect> m_rcPanes;
};
