// SPDX-License-Identifier: Apache-2.0
#include "app/ViewerCommandLine.h"

#include <cstring>

void CViewerCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    // The framework takes one '-' off an option, so "--open" arrives as "-open".
    if (bFlag && std::strcmp(pszParam, "-open") == 0) {
        m_bAfterOpen = TRUE;
    } else if (!bFlag && m_bAfterOpen) {
        m_arrOpenFiles.emplace_back(pszParam);
    } else {
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
        return;
    }
    ParseLast(bLast);
}
