// SPDX-License-Identifier: Apache-2.0
#include "app/FindDlg.h"

#include "framework/MsgBox.h"
#include "res/resource.h"

// Edits a copy of the last query and replaces it only when OK succeeds. The chosen kind is an
// index that runs through everything: the radio button's offset, the hint shown and the EFindKind
// parsed. OnOK pulls the controls into the members, builds a query from them and closes the dialog
// only if it parses, so callers read GetQuery and GetParsedQuery after IDOK.
BEGIN_MESSAGE_MAP(CFindDlg, CDialog)
    ON_COMMAND_RANGE(IDC_FIND_TYPE, IDC_FIND_BYTES, OnKindChosen)
END_MESSAGE_MAP()

namespace {
// OnKindChosen and DDX_Radio turn a button into a kind by its offset, so the fourth button must
// give 3, EFindKind::Bytes.
static_assert(IDC_FIND_BYTES - IDC_FIND_TYPE == 3, "one radio button a kind, in the order of EFindKind");

// Indexed by kind: a new kind needs its hint at the same position, and the limit of 3 in ShowKind
// and OnOK raised.
const char* const kHints[] = {
    "节点类型，例如 moov、trak、©too；其他字节写成 \\xNN",
    "/1/0/2（从根起的索引），或 moov/trak[1]/mdia（类型）",
    "字段值中的文字，不分大小写；字段名可以不填",
    "文件中的字节，十六进制，例如 66 74 79 70",
};
}  // namespace

CFindDlg::CFindDlg(const FIND_QUERY& query, CWnd* pParent)
    : CDialog(IDD_FIND, pParent),
      m_query(query),
      m_strText(query.strText),
      m_strFieldName(query.strFieldName),
      m_nKind((int)query.eKind)
{
}

CFindDlg::~CFindDlg() = default;

void CFindDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FIND_TEXT, m_strText);
    DDX_Text(pDX, IDC_FIND_FIELDNAME, m_strFieldName);
    // Gives -1 when no button is set, which is why the kind is range-checked wherever it is used.
    DDX_Radio(pDX, IDC_FIND_TYPE, m_nKind);
}

BOOL CFindDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must follow the base call, which fills the controls from the members.
    ShowKind(m_nKind);
    return TRUE;
}

void CFindDlg::OnKindChosen(UINT nID) { ShowKind((int)(nID - IDC_FIND_TYPE)); }

void CFindDlg::ShowKind(int nKind)
{
    if (nKind < 0 || nKind > 3) nKind = 0;
    if (CWnd* pHint = GetDlgItem(IDC_FIND_HINT)) pHint->SetWindowText(kHints[nKind]);
    if (CWnd* pName = GetDlgItem(IDC_FIND_FIELDNAME)) pName->EnableWindow(nKind == (int)EFindKind::Field);
}

void CFindDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    FIND_QUERY query;
    query.eKind = m_nKind >= 0 && m_nKind <= 3 ? (EFindKind)m_nKind : EFindKind::Type;
    query.strText = m_strText.str();
    // A name left in the disabled box must not influence a search of another kind.
    query.strFieldName = query.eKind == EFindKind::Field ? m_strFieldName.str() : std::string();
    std::string strError;
    if (!m_parsed.Parse(query, &strError)) {
        AfxMessageBox(strError.c_str(), MB_ICONEXCLAMATION);
        if (CWnd* pText = GetDlgItem(IDC_FIND_TEXT)) pText->SetFocus();
        return;
    }
    // Reached only after a successful parse; after a failed one or a cancel, the earlier query
    // stands.
    m_query = query;
    // The name stays for the next time, whatever the kind.
    m_query.strFieldName = m_strFieldName.str();
    EndDialog(IDOK);
}
