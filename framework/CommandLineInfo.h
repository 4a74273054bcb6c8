// SPDX-License-Identifier: Apache-2.0
// CCommandLineInfo: what the command line asks the application to do.
#pragma once
#include "framework/String.h"

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };
    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // One argument; bFlag when it was an option ("-p", or "/p" for the known options).
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    // What the last argument settles; a derived ParseParam that takes an
    // argument itself calls it.
    void ParseLast(BOOL bLast);
};
