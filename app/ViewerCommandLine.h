// SPDX-License-Identifier: Apache-2.0
// CViewerCommandLineInfo: the class library's command line plus "--open
// FILE...", which names files to open at start-up, each in its own document
// window (the desktop entry starts the viewer so). A file named alone, without
// the switch, still opens nothing.
#pragma once
#include <vector>

#include "framework/CommandLineInfo.h"

class CViewerCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    std::vector<CString> m_arrOpenFiles;   // in command-line order

private:
    BOOL m_bAfterOpen = FALSE;   // the names that follow are files to open
};
