// SPDX-License-Identifier: Apache-2.0
// CDockContext: moves a control bar with the mouse to another place, another
// side or a floating frame, and switches it between docked and floating.
//
// StartDrag takes the mouse (the bar gets the capture) and returns; the drag
// then follows the application's mouse and key events until the left button
// comes up (drop), or the right button, Escape or the loss of the capture
// cancels it. While it runs, a rectangle drawn by exclusive or over the
// locked dock site shows where the bar would go. Move, EndDrag and
// CancelDrag are the same steps for callers that feed points themselves.
#pragma once
#include <memory>

#include "framework/Geometry.h"
#include "framework/WinTypes.h"

class CControlBar;
class CDockBar;
class CFrameWnd;
class CDockDragFilter;

class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext();
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;

    // ptScreen: where the mouse went down on the bar.
    virtual void StartDrag(CPoint ptScreen);
    // Docked: floats at the last floating place (or where the bar is).
    // Floating: docks again in the dock bar it came from.
    virtual void ToggleDocking();

    BOOL IsTracking() const { return m_bTracking; }
    // bNoDock (the Ctrl key): the bar floats wherever it is dropped.
    void Move(CPoint ptScreen, BOOL bNoDock = FALSE);
    void EndDrag();
    void CancelDrag();
    // Where the bar would go now: a dock bar, or null for floating.
    CDockBar* GetDropTarget() const { return m_pTarget; }
    // The rectangle on show (screen coordinates).
    CRect GetDragRect() const { return m_rectLast; }

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite = nullptr;
    UINT m_uMRUDockID = 0;          // the dock bar it was docked in last
    CRect m_rectMRUDockPos;          // where it was docked (screen)
    BOOL m_bMRUFloatPos = FALSE;
    CPoint m_ptMRUFloatPos;          // where it floated last (screen, the frame's corner)

    CRect m_rectDragHorz;            // the bar docked on a horizontal side, following the mouse
    CRect m_rectDragVert;            // docked on a vertical side
    CRect m_rectFrameDrag;           // floating, its frame included

private:
    CDockBar* FindDockBar() const;
    void DrawDragRect(const CRect& rc, BOOL bThick);
    void EndTracking();

    BOOL m_bTracking = FALSE;
    BOOL m_bMoved = FALSE;
    CPoint m_ptStart, m_ptLast;
    CDockBar* m_pTarget = nullptr;
    CRect m_rectLast;
    BOOL m_bThickLast = FALSE;
    BOOL m_bDrawn = FALSE;
    BOOL m_bLocked = FALSE;
    std::unique_ptr<CDockDragFilter> m_pFilter;
};
