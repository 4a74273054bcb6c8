// SPDX-License-Identifier: Apache-2.0
// CViewerCommandLineInfo: the class library's command line plus "--open
// FILE...", which names files to open at start-up, each in its own document
// window (the desktop entry starts the viewer so). A file named alone, without
// the switch, still opens nothing.
#pragma once
#include <vector>

#include "framework/CommandLineInfo.h"

// --help (-h) and --version, answered before anything of the window system
// starts, so that they need no display: the text goes to standard output and
// the result is the exit status (0). -1 when the command line asks for
// neither.
int AnswerInfoOptions(int argc, char** argv);

class CViewerCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    std::vector<CString> m_arrOpenFiles;   // in command-line order

private:
    BOOL m_bAfterOpen = FALSE;   // the names that follow are files to open
};
