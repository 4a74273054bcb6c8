// SPDX-License-Identifier: Apache-2.0
// The version resource: the numbers and descriptive texts that describe the
// program file (shown by the system's file properties and by About boxes).
#pragma once
#include "framework/WinTypes.h"

struct AFX_VERSION_INFO {
    WORD fileVersion[4];      // major, minor, release, build
    WORD productVersion[4];
    WORD wLanguage;           // language id of the texts
    WORD wCodePage;           // code page the texts are shown in
    const char* pszCompanyName;
    const char* pszFileDescription;
    const char* pszFileVersion;
    const char* pszInternalName;
    const char* pszLegalCopyright;
    const char* pszOriginalFilename;
    const char* pszProductName;
    const char* pszProductVersion;
};

const AFX_VERSION_INFO& AppVersionInfo();
