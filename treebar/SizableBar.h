// SPDX-License-Identifier: Apache-2.0
// CSizableBar: a control bar that docks on any side of a frame or floats, and
// whose docked thickness the user changes by dragging a 5-pixel sizing edge on
// the side facing the middle of the frame. It keeps one size for the top and
// bottom, one for left and right and one for floating. With the gripper it
// shows a close box and a float box along its leading end.
//
// SizableBar.cpp: creation, docking side, non-client layout, size
// negotiation and hit test. SizableBarPaint.cpp: non-client drawing, the two
// boxes, tool tips. SizableBarEdgeDrag.cpp: the sizing cursor, the edge drag
// and the boxes' presses.
#pragma once
#include <memory>

#include "framework/ControlBar.h"
#include "framework/Notify.h"
#include "treebar/SizableBarGeometry.h"

class QObject;

class CSizableBar : public CControlBar {
    DECLARE_DYNAMIC(CSizableBar)
public:
    CSizableBar();
    ~CSizableBar() override;

    // Creates the bar's window: bar style dwStyle & CBRS_ALL, window style
    // dwStyle & (WS_CHILD | WS_VISIBLE); then all three sizes are sizeDefault.
    virtual BOOL Create(LPCTSTR lpszTitle, CWnd* pParentWnd, CSize sizeDefault, BOOL bGripper, UINT nID,
                        DWORD dwStyle);
    using CWnd::Create;
    virtual void ShowBar(BOOL bShow);
    // Upper bound of an edge drag: what the docking frame's client area leaves
    // between the dock bars of the bar's axis, less 4, plus its present size.
    virtual CSize CalcLargestSize();
    // The desktop setting "DragfullWindows" reads "1".
    virtual BOOL IsLiveDragEnabled();

    BOOL IsDockedTopBottom() const;
    BOOL IsDockedLeftRight() const;
    EDockSide GetDockSide() const { return DockSideFromId(m_nDockSideId); }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;

    void BeginEdgeDrag();
    void TrackEdgeDrag(CPoint ptScreen);
    void EndEdgeDrag(BOOL bKeep);
    void InvertDragLine();

    // The non-client drawing of OnNcPaint on any surface (window coordinates).
    void PaintNonClient(CDC* pDC);

    // Window messages
    void OnPaint() override;
    void OnNcPaint() override;
    void OnWindowPosChanged(WINDOWPOS* lpwndpos) override;
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnNcLButtonDown(UINT nHitTest, CPoint point) override;
    // A press on the gripper (or anywhere the hit test calls client) moves the
    // bar and a double click floats or docks it: CControlBar's own handlers.
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    LRESULT OnNcHitTest(CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnNcLButtonUp(UINT nHitTest, CPoint point) override;
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point) override;
    void OnNcMouseMove(UINT nHitTest, CPoint point) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnNeedToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    CSize m_sizeTopBottom;
    CSize m_sizeLeftRight;
    CSize m_sizeFloating;
    CSize m_sizeSmallest;
    CSize m_sizeLargest;
    CPoint m_ptDragAnchor;     // screen; middle of the sizing edge when the drag began
    CRect m_rcSizingEdge;      // window coordinates; empty unless docked
    BOOL m_bEdgeDrag;
    BOOL m_bLiveDrag;
    CSize m_sizeBeforeDrag;
    BOOL m_bReframing;
    UINT m_nDockSideId;        // the parent's control id: the dock bar's side
    int m_nEdgeWidth;
    BOOL m_bGripper;
    int m_nGripperWidth;
    CRect m_rcFloatBox;        // window coordinates, set by the non-client paint
    CRect m_rcCloseBox;
    UINT m_nPressHit = 0;      // hit code of a left press not taken by a drag, until its release
    // During an edge drag: Escape ends it with the old size back.
    std::unique_ptr<QObject> m_pEscapeKey;

protected:
    // The bar's window rectangle at the origin: (0, 0, w, h).
    CRect GetWindowRectAtOrigin() const;
    // A screen point in the bar's window coordinates.
    CPoint ScreenToWindow(CPoint ptScreen) const;
    void DrawBoxEdge(const CRect& rcBox, UINT nEdge);

    DECLARE_MESSAGE_MAP()
};
