// SPDX-License-Identifier: Apache-2.0
#include "app/AboutDlg.h"

#include "res/resource.h"

// Wires the IDD_ABOUTBOX template to CDialog, which does all the work; nothing is exchanged.
BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}
