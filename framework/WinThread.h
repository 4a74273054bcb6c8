// SPDX-License-Identifier: Apache-2.0
// CWinThread: the application as the windows know it, its main window and its
// name. The one there is is the CWinApp (WinApp.h), which is built on frames
// and documents; dialogs and message boxes need no more of it than this.
#pragma once
#include "framework/CmdTarget.h"

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;   // see CWinApp::GetAppName
};

// The application object, or null before it is made and after it is gone.
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
