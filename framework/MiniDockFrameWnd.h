// SPDX-License-Identifier: Apache-2.0
// CMiniDockFrameWnd: the small tool window that holds a floating bar in a
// dock bar of its own. It draws its own caption (the bar's text) with a
// close box and a thin sizing border; dragging the caption moves the bar
// through its dock context (so it can dock again), dragging the border
// resizes a bar of CBRS_SIZE_DYNAMIC by asking its CalcDynamicLayout:
// LM_LENGTHY for a new height, a plain width while the border moves and
// LM_COMMIT with the width on release; the frame's own layout asks
// LM_MRUWIDTH. Closing it hides the bar.
#pragma once
#include "framework/DockBar.h"
#include "framework/FrameWnd.h"

class CMiniDockFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    // A hidden tool window owned by pParent (the dock site).
    virtual BOOL Create(CFrameWnd* pParent, DWORD dwBarStyle);

    static constexpr int BORDER = 3;    // sizing border on every side
    static constexpr int CAPTION = 16;  // caption strip below the top border
    // The window size for a client (dock bar) of sizeClient.
    static CSize CalcFrameSize(CSize sizeClient);
    // The close box in window coordinates.
    CRect GetCloseBoxRect() const;

    CDockBar m_wndDockBar;
    CWndRef<CFrameWnd> m_pDockSite;
    CControlBar* GetBar() const { return m_wndDockBar.GetFirstBar(); }

    // Moves the frame so that its whole caption lies on the screen (the one
    // it covers most): a caption past the screen's edge could never be
    // reached again to move it back.
    void KeepCaptionOnScreen();

    // Sizes itself to its bars; hides when none is visible, goes when empty.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // The border drag.
    void BeginResize(UINT nHitTest, CPoint ptScreen);
    void TrackResize(CPoint ptScreen);
    void EndResize(BOOL bCommit);
    BOOL IsResizing() const { return m_nResizeHit != 0; }

    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnNcPaint() override;
    void OnNcLButtonDown(UINT nHitTest, CPoint point) override;
    void OnNcLButtonUp(UINT nHitTest, CPoint point) override;
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point) override;
    void OnNcMouseMove(UINT nHitTest, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnClose() override;

private:
    void PlaceBars(CSize size);
    void DestroyWhenEmpty();

    UINT m_nResizeHit = 0;
    CPoint m_ptResizeStart;
    CRect m_rcResizeStart;
    CSize m_sizeResize;
    BOOL m_bWidthChanged = FALSE;
    BOOL m_bClosePressed = FALSE;
};
