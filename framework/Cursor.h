// SPDX-License-Identifier: Apache-2.0
// Cursors: resource cursors registered by the resources, the system cursors
// (IDC_ ids) and the cursor in use.
#pragma once
#include <cstdint>

#include "framework/WndTypes.h"

class QCursor;

struct AFX_CURSOR {
    UINT nID;
    int nWidth, nHeight;
    int xHotSpot, yHotSpot;
    const uint32_t* pPixels;   // 0xAARRGGBB, nWidth * nHeight, row by row
};
void AfxRegisterCursor(const AFX_CURSOR* pCursor);

// The module handle of the program (there is one module).
HINSTANCE AfxGetResourceHandle();
// The module that holds resource nID of type nType (RT_GROUP_CURSOR or
// RT_CURSOR), or null when there is none.
HINSTANCE AfxFindResourceHandle(UINT nID, UINT nType);

// hInstance null: a system cursor by IDC_ id (shared, never destroyed);
// otherwise the registered cursor nID, or null when there is none.
HCURSOR LoadCursor(HINSTANCE hInstance, UINT nID);
// Makes hCursor the cursor over the window taking the present mouse message
// (or the capture window); answers the previous one.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
BOOL DestroyCursor(HCURSOR hCursor);
// Qt's cursor for a handle (the arrow for null).
QCursor AfxQtCursor(HCURSOR hCursor);

// The hour-glass while an object of this class lives.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
void AfxBeginWaitCursor();
void AfxEndWaitCursor();
