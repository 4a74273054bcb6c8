// SPDX-License-Identifier: Apache-2.0
#include "app/GotoOffsetDlg.h"

#include <cinttypes>

#include "boxmodel/find/FindQuery.h"
#include "framework/MsgBox.h"
#include "res/resource.h"

// Asks for a file offset as text and closes with IDOK only when that text parses to an offset
// below the file size given at construction. The text passes through m_strOffset, which starts as
// the caller's last entry and can be read back afterwards.
BEGIN_MESSAGE_MAP(CGotoOffsetDlg, CDialog)
END_MESSAGE_MAP()

CGotoOffsetDlg::CGotoOffsetDlg(int64_t nFileSize, const CString& strLast, CWnd* pParent)
    : CDialog(IDD_GOTO_OFFSET, pParent), m_nFileSize(nFileSize), m_strOffset(strLast)
{
}

CGotoOffsetDlg::~CGotoOffsetDlg() = default;

void CGotoOffsetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GOTO_OFFSET, m_strOffset);
}

void CGotoOffsetDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    int64_t nOffset = -1;
    CString strWhy;
    // In a 4096-byte file 4095 passes and 4096 is refused.
    if (!ParseOffsetText(m_strOffset.str(), &nOffset))
        strWhy = "请输入偏移：十进制数，或以 0x 开头的十六进制数，例如 4096 或 0x1000。";
    else if (nOffset >= m_nFileSize)
        strWhy.Format("文件只有 %" PRId64 " 字节：偏移从 0 到 %" PRId64 "。", m_nFileSize, m_nFileSize - 1);
    if (!strWhy.IsEmpty()) {
        AfxMessageBox(strWhy.GetString(), MB_ICONEXCLAMATION);
        if (CWnd* pEdit = GetDlgItem(IDC_GOTO_OFFSET)) pEdit->SetFocus();
        return;
    }
    // Set only here, so a refused entry leaves it unchanged.
    m_nOffset = nOffset;
    EndDialog(IDOK);
}
