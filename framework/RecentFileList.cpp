// SPDX-License-Identifier: Apache-2.0
#include "framework/RecentFileList.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <algorithm>

#include "framework/Menu.h"
#include "framework/WinApp.h"

// Keeps a most-recent-first list of paths in memory, moves it to and from the application's
// settings, and shows it as menu items. Add and Remove change only the list in memory, so a change
// lasts beyond the run only if WriteList follows it, while ReadList replaces whatever the list
// held. UpdateMenu builds the items from the list, with texts from GetDisplayName and command ids
// counting up from m_nStart. The capacity is held to 0 to 16, so 20 becomes 16, and 0 keeps the
// list empty.
CRecentFileList::CRecentFileList(UINT nStart, const char* lpszSection, const char* lpszEntryFormat,
                                 int nSize, int nMaxDispLen)
    : m_nStart(nStart), m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_nSize(std::clamp(nSize, 0, 16)), m_nMaxDispLen(nMaxDispLen)
{
}

void CRecentFileList::Add(const char* lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize == 0) return;
    CString str(lpszPathName);
    // Taking out an equal entry first avoids a duplicate, so reopening a listed file pushes
    // nothing off: A, B, C with C added gives C, A, B.
    m_arrNames.erase(std::remove(m_arrNames.begin(), m_arrNames.end(), str), m_arrNames.end());
    m_arrNames.insert(m_arrNames.begin(), str);
    if ((int)m_arrNames.size() > m_nSize) m_arrNames.resize((size_t)m_nSize);
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < (int)m_arrNames.size()) m_arrNames.erase(m_arrNames.begin() + nIndex);
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return;
    m_arrNames.clear();
    for (int i = 0; i < m_nSize; ++i) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat.GetString(), i + 1);
        CString str = pApp->GetProfileString(m_strSection.GetString(), strEntry.GetString(), "");
        // Empty slots are skipped and the gap closes: slots 1 and 3 become indexes 0 and 1.
        if (!str.IsEmpty()) m_arrNames.push_back(str);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return;
    for (int i = 0; i < m_nSize; ++i) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat.GetString(), i + 1);
        // Slots past the last name are written too, with null: 2 names and a capacity of 4 give
        // null for slots 3 and 4.
        pApp->WriteProfileString(m_strSection.GetString(), strEntry.GetString(),
                                 i < (int)m_arrNames.size() ? m_arrNames[(size_t)i].GetString() : nullptr);
    }
}

CString CRecentFileList::GetDisplayName(int nIndex) const
{
    // The index is not checked; it must lie from 0 to GetCount() - 1.
    const CString& strPath = m_arrNames[(size_t)nIndex];
    // Long paths show their file name only. A name is bytes (maybe not
    // UTF-8); this text is only what the menu shows of it.
    QString q = QFile::decodeName(strPath.GetString());
    // Without a slash lastIndexOf gives -1, so the whole text stays.
    if (q.size() > m_nMaxDispLen) q = q.mid(q.lastIndexOf('/') + 1);
    // A doubled ampersand shows as a plain one instead of marking a mnemonic.
    q.replace("&", "&&");
    CString str;
    str.Format("&%d %s", nIndex + 1, q.toUtf8().constData());
    return str;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenuCmdUI* pMenuUI = dynamic_cast<CMenuCmdUI*>(pCmdUI);
    if (!pMenuUI) {
        pCmdUI->Enable(!m_arrNames.empty());
        return;
    }
    QAction* pFirst = pMenuUI->m_pAction;
    QMenu* pMenu = qobject_cast<QMenu*>(pFirst->parent());
    // Saved once, before the first file name overwrites it; a later save would take a file name
    // for the placeholder.
    if (!pFirst->property("afxPlaceholder").isValid()) pFirst->setProperty("afxPlaceholder", pFirst->text());
    // Take out the entries of the last update.
    if (pMenu)
        for (QAction* a : pMenu->actions())
            if (a != pFirst && a->property("afxMru").toBool()) {
                // actions() returned a copy of the list, so removing items does not disturb the
                // loop.
                pMenu->removeAction(a);
                delete a;
            }
    if (m_arrNames.empty()) {
        pFirst->setText(pFirst->property("afxPlaceholder").toString());
        pCmdUI->Enable(FALSE);
        return;
    }
    pFirst->setText(QString::fromUtf8(GetDisplayName(0).GetString()));
    pCmdUI->Enable(TRUE);
    pFirst->setData(m_nStart);
    QAction* pBefore = nullptr;
    if (pMenu) {
        QList<QAction*> acts = pMenu->actions();
        int i = (int)acts.indexOf(pFirst);
        // Looked up after the old entries are gone, so it cannot point to a deleted one. Null
        // makes insertAction append.
        pBefore = i + 1 < acts.size() ? acts[i + 1] : nullptr;
        for (int n = 1; n < (int)m_arrNames.size(); ++n) {
            QAction* a = new QAction(QString::fromUtf8(GetDisplayName(n).GetString()), pMenu);
            // With m_nStart 100, the third entry (n = 2) gets 102.
            a->setData(m_nStart + (UINT)n);
            a->setProperty("afxMru", true);
            pMenu->insertAction(pBefore, a);
        }
    }
}
