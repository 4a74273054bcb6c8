// SPDX-License-Identifier: Apache-2.0
// CWorkProgress: long work on the user-interface thread (a file being read)
// that says now and then how far it has got. Once the work has taken longer
// than s_nShowAfterMs, its text shows in the main window's message pane, the
// wait cursor is on, and the windows are brought up to date as idle time
// would and paint again, at most every s_nPaintEveryMs. Meanwhile no user
// input reaches the program (clicks, keys, drops, closing a window) except
// Escape, which cancels the work. Work that ends sooner shows nothing and
// costs a clock reading per step.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

#include "framework/String.h"
#include "framework/WndTypes.h"

class CWorkProgress {
public:
    // lpszFormat: the message, with one %d for the percentage done.
    explicit CWorkProgress(LPCTSTR lpszFormat);
    // Puts the idle message back if it showed anything.
    ~CWorkProgress();
    CWorkProgress(const CWorkProgress&) = delete;
    CWorkProgress& operator=(const CWorkProgress&) = delete;

    // The work has done nDone of nTotal. FALSE once the user has cancelled.
    BOOL Step(int64_t nDone, int64_t nTotal);
    BOOL IsCancelled() const { return m_bCancelled; }

    // Milliseconds from the start of the work to the first message, and
    // between two rounds of painting.
    static int s_nShowAfterMs;
    static int s_nPaintEveryMs;

private:
    class CInputFilter;
    void ShowPercent(int nPercent);

    CString m_strFormat;
    std::chrono::steady_clock::time_point m_tStart;
    std::chrono::steady_clock::time_point m_tPainted;
    std::unique_ptr<CInputFilter> m_pFilter;   // while showing
    int m_nShownPercent = -1;
    CString m_strShown;
    BOOL m_bCancelled = FALSE;
};
