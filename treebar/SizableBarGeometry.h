// SPDX-License-Identifier: Apache-2.0
// The arithmetic of the sizable bar, apart from any window: which side a dock
// bar id stands for, the non-client layout per side, where the gripper's boxes
// and lines go, the size an edge drag asks for and where its drag line runs.
// All rectangles are in window coordinates unless said otherwise.
#pragma once
#include "framework/Geometry.h"
#include "framework/WinTypes.h"

enum class EDockSide { None, Top, Bottom, Left, Right };

// The side of the frame that dock bar nDockBarId lines; None for any other id
// (the dock bar of a floating frame, or a parent that is no dock bar).
EDockSide DockSideFromId(UINT nDockBarId);
inline bool IsSideTopBottom(EDockSide side) { return side == EDockSide::Top || side == EDockSide::Bottom; }
inline bool IsSideLeftRight(EDockSide side) { return side == EDockSide::Left || side == EDockSide::Right; }

struct CBarNcLayout {
    CRect rcClient;       // the proposed window rectangle less borders, gripper strip and edge
    CRect rcSizingEdge;   // window coordinates; empty when not docked
};
// rcProposed: the window rectangle offered by the non-client calculation;
// sizeWindow: the present window size, from which the edge is measured.
CBarNcLayout CalcBarNcLayout(EDockSide side, const CRect& rcProposed, CSize sizeWindow,
                             int nGripperWidth, int nEdgeWidth);

struct CGripperLayout {
    CRect rcCloseBox;
    CRect rcFloatBox;
    CRect rcGripLine1;
    CRect rcGripLine2;
};
// Fixed positions by side for a window of sizeWindow; FALSE when not docked,
// where no gripper is drawn.
BOOL CalcGripperLayout(EDockSide side, CSize sizeWindow, CGripperLayout* pLayout);

// The docked size that a drag by ptDelta (mouse now minus anchor) asks for:
// dragging toward the middle of the frame grows the bar on every side. The
// smallest bound is applied first, so the largest wins when they conflict.
CSize CalcEdgeDragSize(EDockSide side, CSize sizeBefore, CPoint ptDelta, CSize sizeSmallest,
                       CSize sizeLargest);

// The 3-pixel drag line inside the sizing edge (rcEdgeInFrame: the edge in
// the frame's window coordinates at the start) moved by the change of size.
CRect CalcDragLineRect(EDockSide side, CRect rcEdgeInFrame, CSize sizeNow, CSize sizeBefore);
