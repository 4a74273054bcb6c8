// SPDX-License-Identifier: Apache-2.0
// CWndRef: a window held by its handle. It reads null once the window is
// gone, also when a new window has come to the same address since.
#pragma once
#include "framework/Wnd.h"

template <class T>
class CWndRef {
public:
    CWndRef() = default;
    explicit CWndRef(T* p) { *this = p; }
    // The window must exist (or p be null): its handle is what is kept.
    CWndRef& operator=(T* p)
    {
        m_p = p;
        m_pWnd = p;
        m_hWnd = p ? p->m_hWnd : nullptr;
        return *this;
    }
    T* Get() const { return m_hWnd && CWnd::FromHandle(m_hWnd) == m_pWnd ? m_p : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

private:
    T* m_p = nullptr;
    const CWnd* m_pWnd = nullptr;   // the same object as m_p, for the look-up without T's definition
    HWND m_hWnd = nullptr;
};
