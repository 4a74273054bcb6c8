// The demo frame's bars: the tool bar and status bar of the resources and a
// docking bar with a tree control over a large lazy source.
#pragma once
#include "WinTypes.h"

class CFrameWnd;

// Made in the frame's OnCreate; the bars go with the frame's windows.
BOOL CreateDemoBars(CFrameWnd* pFrame);
