// SPDX-License-Identifier: Apache-2.0
#include "app/ViewerCommandLine.h"

#include <cstdio>
#include <cstring>

#ifndef TESSERY_VERSION
#define TESSERY_VERSION "unknown"
#endif

// Options are matched in argv order from index 1, and the first match answers and ends the scan:
// "--open --version" prints the version and opens nothing.
int AnswerInfoOptions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs("usage: tessery [--open FILE...]\n"
                       "       tessery --help | --version\n"
                       "The viewer of the box structure of 3GP, MP4 and other ISO media files\n"
                       "(its window is titled Quillmap).\n"
                       "  --open FILE...  opens each FILE at start-up in a document window of its\n"
                       "                  own; a file named without --open is not opened\n"
                       "  --help, -h      this text;  --version  the program's name and version\n",
                       stdout);
            // Flushing here makes a failed write show up as exit status 1; left in the buffer, the
            // text would fail only after the status was chosen.
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tessery %s\n", TESSERY_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    return -1;
}

void CViewerCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    // The framework takes one '-' off an option, so "--open" arrives as "-open".
    if (bFlag && std::strcmp(pszParam, "-open") == 0) {
        // Stays set for the rest of the line: with "a.mp4 --open b.mp4 c.mp4", a.mp4 goes to the
        // base class, and b.mp4 and c.mp4 are listed.
        m_bAfterOpen = TRUE;
    } else if (!bFlag && m_bAfterOpen) {
        m_arrOpenFiles.emplace_back(pszParam);
    } else {
        // The base class receives bLast itself, so this branch returns before the ParseLast below.
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
        return;
    }
    ParseLast(bLast);
}
