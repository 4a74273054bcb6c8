// SPDX-License-Identifier: Apache-2.0
// The main window as the user left it, kept in the settings on exit and put
// back at the next start: its place and size and whether it was maximised;
// for the tool bar, the tree bar, the details bar and the status bar the side
// each stood on, its row there or its floating place, its sizes and whether
// it showed; and whether the document windows were maximised. What no longer
// fits the screens, or names no side of the frame, falls back to the default.
#pragma once

class CMainFrame;

void SaveFrameLayout(CMainFrame* pFrame);
// Before the frame first shows: puts the kept layout back, or the default
// place (most of the work area) without one. Answers the show command for the
// frame: nCmdShow, or SW_SHOWMAXIMIZED for a frame left maximised.
int RestoreFrameLayout(CMainFrame* pFrame, int nCmdShow);
// Once the frame shows: it and its frame are kept on the screen, and the
// floating bars stand over it.
void ShowFrameLayout(CMainFrame* pFrame);
// The document windows were maximised when the layout was kept.
bool WereDocumentsMaximized();
