// SPDX-License-Identifier: Apache-2.0
// Top-level windows and the screens: the desktop's work area, the frame it
// draws round a window, a window's normal place while it is maximised, and
// keeping a window on its screen at any scale factor. All in the program's
// own pixels (a scale factor makes them larger on the screen).
#pragma once
#include "framework/Geometry.h"

class CWnd;

// The work area (the screen less the desktop's panels) of the screen that
// holds the most of rc; the primary screen's when rc meets none.
CRect AfxGetWorkArea(const CRect& rc);
// How far the desktop's frame reaches out of top-level window pWnd on each
// side (left, top, right, bottom); before the desktop framed it, a guess of a
// caption and a border.
CRect AfxGetFrameExtents(const CWnd* pWnd);
// The window rectangle that top-level window pWnd has when it is neither
// maximised nor minimised.
CRect AfxGetNormalWindowRect(const CWnd* pWnd);
// rcWindow (a window rectangle) made to fit, with frame extents rcFrame, in
// rcWork: shrunk where it is larger, then moved onto it.
CRect AfxFitWindowRect(const CRect& rcWindow, const CRect& rcFrame, const CRect& rcWork);
// Moves (and shrinks, when larger) top-level window pWnd so that it lies on
// its screen's work area, frame and all; a maximised window is left alone.
void AfxKeepWindowOnScreen(CWnd* pWnd);
