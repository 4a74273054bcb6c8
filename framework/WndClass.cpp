// SPDX-License-Identifier: Apache-2.0
#include "framework/WndClass.h"

#include <deque>

#include "framework/Cursor.h"
#include "framework/DC.h"

namespace {
// A deque, because push_back leaves references to existing elements valid: callers keep pointers
// to entries and to their name characters, and nothing here removes an entry.
std::deque<CWndClassInfo>& Classes()
{
    static std::deque<CWndClassInfo> classes;
    return classes;
}

void RegisterStandardClasses()
{
    static bool bDone = false;
    if (bDone) return;
    bDone = true;
    HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
    AfxRegisterClass({CString(AFX_WND), CS_DBLCLKS, hArrow, nullptr, nullptr});
    AfxRegisterClass({CString(AFX_WNDFRAMEORVIEW), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, hArrow,
                      GetSysColorBrush(COLOR_WINDOW), nullptr});
    AfxRegisterClass({CString(AFX_WNDCONTROLBAR), 0, hArrow, GetSysColorBrush(COLOR_BTNFACE), nullptr});
    AfxRegisterClass({CString(AFX_WNDMDIFRAME), CS_DBLCLKS, hArrow, nullptr, nullptr});
}

// Does not register the standard classes itself, so AfxRegisterClass can call it while
// RegisterStandardClasses is still running.
const CWndClassInfo* FindOnly(LPCTSTR lpszClassName)
{
    if (!lpszClassName) return nullptr;
    for (const CWndClassInfo& c : Classes())
        if (c.strName == lpszClassName) return &c;
    return nullptr;
}
}  // namespace

BOOL AfxRegisterClass(const CWndClassInfo& info)
{
    // A taken name leaves the existing entry untouched, so pointers already handed out keep their
    // values.
    if (info.strName.IsEmpty() || FindOnly(info.strName.GetString())) return FALSE;
    Classes().push_back(info);
    return TRUE;
}

const CWndClassInfo* AfxFindWndClass(LPCTSTR lpszClassName)
{
    RegisterStandardClasses();
    return FindOnly(lpszClassName);
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    RegisterStandardClasses();
    CString strName;
    // Equal values build an equal name, which finds the earlier entry; style 11 starts it
    // "Afx:b:". Handles count by pointer value, so two identical-looking brushes give two classes.
    strName.Format("Afx:%x:%p:%p:%p", nClassStyle, (void*)hCursor, (void*)hbrBackground,
                   (void*)hIcon);
    if (const CWndClassInfo* p = FindOnly(strName.GetString())) return p->strName.GetString();
    Classes().push_back({strName, nClassStyle, hCursor, hbrBackground, hIcon});
    // Taken from the stored entry, since the local strName ends with this call.
    return Classes().back().strName.GetString();
}
