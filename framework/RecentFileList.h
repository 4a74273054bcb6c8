// SPDX-License-Identifier: Apache-2.0
// CRecentFileList: the most recently opened files, kept in the settings store
// and shown in the File menu in place of the first recent-file item.
#pragma once
#include <vector>

#include "framework/String.h"
#include "framework/WinTypes.h"

class CCmdUI;

class CRecentFileList {
public:
    // nSize entries under section lpszSection, entries named by lpszEntryFormat ("File%d").
    CRecentFileList(UINT nStart, const char* lpszSection, const char* lpszEntryFormat, int nSize,
                    int nMaxDispLen = 40);
    int GetSize() const { return m_nSize; }
    int GetCount() const { return (int)m_arrNames.size(); }
    const CString& operator[](int nIndex) const { return m_arrNames[(size_t)nIndex]; }
    // Puts the path first; an existing entry for it moves up, the oldest drops off.
    void Add(const char* lpszPathName);
    void Remove(int nIndex);
    void ReadList();    // from the application's settings
    void WriteList();
    // The menu text of entry nIndex: "&1 name".
    CString GetDisplayName(int nIndex) const;
    // Puts the entries into the menu at the item of pCmdUI (the first entry's
    // id); with no entry the item keeps its own text, greyed.
    void UpdateMenu(CCmdUI* pCmdUI);

private:
    UINT m_nStart;
    CString m_strSection;
    CString m_strEntryFormat;
    int m_nSize;
    int m_nMaxDispLen;
    std::vector<CString> m_arrNames;
};
