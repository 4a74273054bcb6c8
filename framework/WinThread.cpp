// SPDX-License-Identifier: Apache-2.0
#include "framework/WinThread.h"

// Keeps a static pointer to the CWinThread built last, cleared when that object dies, through
// which AfxGetMainWnd finds the main window.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {
CWinThread* g_pThread = nullptr;
}

CWinThread::CWinThread() { g_pThread = this; }

CWinThread::~CWinThread()
{
    if (g_pThread == this) g_pThread = nullptr;
}

CWinThread* AfxGetThread() { return g_pThread; }
CWnd* AfxGetMainWnd() { return g_pThread ? g_pThread->m_pMainWnd : nullptr; }
