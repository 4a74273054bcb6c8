// SPDX-License-Identifier: Apache-2.0
// The application's string table: resource ids to UTF-8 texts. The resources
// (res/) register their table at start-up; the framework only looks texts up.
#pragma once
#include "framework/WinTypes.h"

struct AFX_STRING_ENTRY {
    UINT nID;
    const char* pszText;
};

// Registers a table of nCount entries (kept by pointer, not copied). A later
// registration of the same id wins.
void AfxRegisterStringTable(const AFX_STRING_ENTRY* pEntries, int nCount);
// The text of string nID, or null when no registered table holds it.
const char* AfxFindString(UINT nID);
