// SPDX-License-Identifier: Apache-2.0
// CCompareFrame: the window of File → Compare: two files scanned under the
// rules set now and shown side by side (CCompareWnd). It has no document: the
// files are read only, and closing the window lets them go.
#pragma once
#include <memory>

#include "framework/MDIFrameWnd.h"

class CCompareWnd;
struct COMPARE_FILE;

class CCompareFrame : public CMDIChildWnd {
public:
    ~CCompareFrame() override;

    // Asks for the two files (Open dialogs) and opens them; null when a
    // dialog was cancelled or a file could not be read (a message says why).
    static CCompareFrame* AskAndOpen(CMDIFrameWnd* pMainFrame);
    // Opens the two files named in a new window of pMainFrame; null (and a
    // message) when one cannot be read.
    static CCompareFrame* Open(CMDIFrameWnd* pMainFrame, const CString& strFirst, const CString& strSecond);

    CCompareWnd* GetCompareWnd() const { return m_pCompare.get(); }

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

private:
    explicit CCompareFrame(std::unique_ptr<CCompareWnd> pCompare);

    std::unique_ptr<CCompareWnd> m_pCompare;
};
