// SPDX-License-Identifier: Apache-2.0
#include "document/BoxFilterDlg.h"

#include "res/resource.h"

// Carries the box type between the dialog's control and m_strBoxType, at most 5 characters long,
// and reads it back on OK before the dialog closes.
BEGIN_MESSAGE_MAP(CBoxFilterDlg, CDialog)
END_MESSAGE_MAP()

CBoxFilterDlg::CBoxFilterDlg() : CDialog(IDD_BOXFILTER, nullptr) {}

CBoxFilterDlg::~CBoxFilterDlg() = default;

void CBoxFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BOXTYPE, m_strBoxType);
    DDV_MaxChars(pDX, m_strBoxType, 5);
}

void CBoxFilterDlg::OnOK()
{
    UpdateData(TRUE);
    CDialog::OnOK();
}
