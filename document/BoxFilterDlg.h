// SPDX-License-Identifier: Apache-2.0
// CBoxFilterDlg: the small dialog in which a box type is entered (dialog 130).
#pragma once
#include "framework/Dialog.h"

class CBoxFilterDlg : public CDialog {
public:
    CBoxFilterDlg();
    ~CBoxFilterDlg() override;

    CString m_strBoxType;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};
