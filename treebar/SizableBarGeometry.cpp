// SPDX-License-Identifier: Apache-2.0
#include "treebar/SizableBarGeometry.h"

#include <algorithm>

#include "framework/WndTypes.h"

// Turns a dock side and plain sizes into the rectangles and sizes the sizable bar works with. The
// functions keep no state and touch no window, so a result depends on the arguments alone. The
// side picks the axis and direction in each calculation, and an undocked bar gets no edge and no
// gripper. A size from CalcEdgeDragSize can go on to CalcDragLineRect as sizeNow.
EDockSide DockSideFromId(UINT nDockBarId)
{
    switch (nDockBarId) {
    case AFX_IDW_DOCKBAR_TOP: return EDockSide::Top;
    case AFX_IDW_DOCKBAR_BOTTOM: return EDockSide::Bottom;
    case AFX_IDW_DOCKBAR_LEFT: return EDockSide::Left;
    case AFX_IDW_DOCKBAR_RIGHT: return EDockSide::Right;
    default: return EDockSide::None;
    }
}

CBarNcLayout CalcBarNcLayout(EDockSide side, const CRect& rcProposed, CSize sizeWindow,
                             int nGripperWidth, int nEdgeWidth)
{
    const int G = nGripperWidth, E = nEdgeWidth;
    CBarNcLayout layout;
    layout.rcClient = rcProposed;
    CRect& rcEdge = layout.rcSizingEdge;
    // Measured from the window's own corner, not from rcProposed, whose origin may differ. A
    // docked side then narrows this to a strip E thick: at Top, height 50 and E = 5 give y from 44
    // to 49.
    rcEdge.SetRect(1, 1, sizeWindow.cx - 1, sizeWindow.cy - 1);
    // The gripper strip runs along the bar's leading end, the edge faces the
    // middle of the frame; a vertical bar keeps 6 pixels below its client area.
    switch (side) {
    case EDockSide::Top:
        layout.rcClient.DeflateRect(G + 2, 2, 2, E + 2);
        rcEdge.top = rcEdge.bottom - E;
        break;
    case EDockSide::Bottom:
        layout.rcClient.DeflateRect(G + 2, E + 2, 2, 2);
        rcEdge.bottom = rcEdge.top + E;
        break;
    case EDockSide::Left:
        layout.rcClient.DeflateRect(2, G + 2, E + 2, 6);
        rcEdge.left = rcEdge.right - E;
        break;
    case EDockSide::Right:
        layout.rcClient.DeflateRect(E + 2, G + 2, 2, 6);
        rcEdge.right = rcEdge.left + E;
        break;
    // The client keeps the whole proposed rectangle, and the empty edge makes PaintNonClient skip
    // drawing it.
    case EDockSide::None:
        rcEdge.SetRectEmpty();
        break;
    }
    return layout;
}

BOOL CalcGripperLayout(EDockSide side, CSize sizeWindow, CGripperLayout* pLayout)
{
    const int w = sizeWindow.cx, h = sizeWindow.cy;
    if (IsSideTopBottom(side)) {
        // A vertical gripper at the left end, the close box above the float box.
        pLayout->rcCloseBox.SetRect(3, 10, 15, 22);
        pLayout->rcFloatBox = pLayout->rcCloseBox;
        pLayout->rcFloatBox.OffsetRect(0, 13);
        pLayout->rcGripLine1.SetRect(5, 38, 8, h - 10);
        pLayout->rcGripLine2 = pLayout->rcGripLine1;
        pLayout->rcGripLine2.OffsetRect(4, 0);
        return TRUE;
    }
    if (IsSideLeftRight(side)) {
        // A horizontal gripper along the top, the close box at the right end.
        pLayout->rcCloseBox.SetRect(w - 21, 3, w - 10, 14);
        pLayout->rcFloatBox = pLayout->rcCloseBox;
        pLayout->rcFloatBox.OffsetRect(-13, 0);
        pLayout->rcGripLine1.SetRect(10, 5, w - 38, 8);
        pLayout->rcGripLine2 = pLayout->rcGripLine1;
        pLayout->rcGripLine2.OffsetRect(0, 4);
        return TRUE;
    }
    return FALSE;
}

CSize CalcEdgeDragSize(EDockSide side, CSize sizeBefore, CPoint ptDelta, CSize sizeSmallest,
                       CSize sizeLargest)
{
    CSize size = sizeBefore;
    if (side == EDockSide::Top || side == EDockSide::Left) {
        size.cx += ptDelta.x;
        size.cy += ptDelta.y;
    } else {
        // Here the free edge faces up or left, so a negative delta grows the bar: height 60
        // dragged by y = -20 asks for 80, and a largest height of 70 cuts that to 70.
        size.cx -= ptDelta.x;
        size.cy -= ptDelta.y;
    }
    size.cx = std::min(std::max(size.cx, sizeSmallest.cx), sizeLargest.cx);
    size.cy = std::min(std::max(size.cy, sizeSmallest.cy), sizeLargest.cy);
    return size;
}

CRect CalcDragLineRect(EDockSide side, CRect rcEdgeInFrame, CSize sizeNow, CSize sizeBefore)
{
    CRect rc = rcEdgeInFrame;
    switch (side) {
    case EDockSide::Top: rc.OffsetRect(0, sizeNow.cy - sizeBefore.cy); break;
    case EDockSide::Bottom: rc.OffsetRect(0, sizeBefore.cy - sizeNow.cy); break;
    case EDockSide::Left: rc.OffsetRect(sizeNow.cx - sizeBefore.cx, 0); break;
    case EDockSide::Right: rc.OffsetRect(sizeBefore.cx - sizeNow.cx, 0); break;
    case EDockSide::None: break;
    }
    // With the deflation below, an edge ending at height - 1 gives a line ending at height - 6,
    // level with the 6 pixels CalcBarNcLayout keeps under a vertical bar's client area.
    if (IsSideLeftRight(side)) rc.bottom -= 4;
    rc.DeflateRect(1, 1);
    return rc;
}
