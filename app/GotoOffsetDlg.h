// SPDX-License-Identifier: Apache-2.0
// CGotoOffsetDlg: the offset Edit → Go to offset goes to (dialog 132), in
// decimal or hex; OK takes only an offset the file holds, else it says why
// and the dialog stays.
#pragma once
#include <cstdint>

#include "framework/Dialog.h"

class CGotoOffsetDlg : public CDialog {
public:
    CGotoOffsetDlg(int64_t nFileSize, const CString& strLast, CWnd* pParent = nullptr);
    ~CGotoOffsetDlg() override;

    int64_t GetOffset() const { return m_nOffset; }
    const CString& GetText() const { return m_strOffset; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    int64_t m_nFileSize;
    int64_t m_nOffset = -1;
    CString m_strOffset;
};
