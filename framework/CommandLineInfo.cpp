// SPDX-License-Identifier: Apache-2.0
#include "framework/CommandLineInfo.h"

#include <strings.h>

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag) {
        if (!strcasecmp(pszParam, "pt")) m_nShellCommand = FilePrintTo;
        else if (!strcasecmp(pszParam, "p")) m_nShellCommand = FilePrint;
        else if (!strcasecmp(pszParam, "Unregister") || !strcasecmp(pszParam, "Unregserver"))
            m_nShellCommand = AppUnregister;
        else if (!strcasecmp(pszParam, "dde")) m_nShellCommand = FileDDE;
        else if (!strcasecmp(pszParam, "Embedding")) { m_bRunEmbedded = TRUE; m_bShowSplash = FALSE; }
        else if (!strcasecmp(pszParam, "Automation")) { m_bRunAutomated = TRUE; m_bShowSplash = FALSE; }
    } else {
        // Names fill the first empty slot in order. After "pt", the names a, b, c and d become
        // file, printer, driver and port. The option must come before the extra names, which are
        // dropped otherwise.
        if (m_strFileName.IsEmpty()) m_strFileName = pszParam;
        else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) m_strPrinterName = pszParam;
        else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty()) m_strDriverName = pszParam;
        else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty()) m_strPortName = pszParam;
    }
    // Runs for options too, since the last argument may be one.
    ParseLast(bLast);
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    // A file named alone becomes an open command only when a new file was asked for.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
}
