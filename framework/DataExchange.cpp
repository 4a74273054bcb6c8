// SPDX-License-Identifier: Apache-2.0
#include "framework/DataExchange.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QValidator>

#include "framework/MsgBox.h"
#include "framework/Wnd.h"

namespace {
// Accepts a text of at most m_nMax bytes in code page 936.
class CByteLimitValidator : public QValidator {
public:
    CByteLimitValidator(int nMax, QObject* pParent) : QValidator(pParent), m_nMax(nMax) {}
    State validate(QString& input, int&) const override
    {
        // The limit counts bytes, not characters: with m_nMax 4, two Chinese characters (two bytes
        // each) or four ASCII letters fit. Invalid, unlike Intermediate, makes the line edit
        // refuse the input at once.
        return (int)ToCodePage936(CString(input.toUtf8().toStdString())).size() <= m_nMax ? Acceptable : Invalid;
    }
    int m_nMax;
};
}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

CWnd* CDataExchange::PrepareCtrl(int nID)
{
    CWnd* pCtrl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nID) : nullptr;
    // The throw spares callers a null test on the result.
    if (!pCtrl) AfxThrowUserException();   // a template without the control
    m_idLastControl = nID;
    m_bEditLastControl = FALSE;
    return pCtrl;
}

CWnd* CDataExchange::PrepareEditCtrl(int nID)
{
    CWnd* pCtrl = PrepareCtrl(nID);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return pCtrl;
}

void CDataExchange::Fail()
{
    if (m_pDlgWnd && m_idLastControl)
        if (CWnd* pCtrl = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
            // The focus must move before the throw, which leaves the exchange; CDialog::UpdateData
            // catches it and answers FALSE.
            pCtrl->SetFocus();
            if (auto* pEdit = qobject_cast<QLineEdit*>(pCtrl->GetClientWidget())) pEdit->selectAll();
        }
    AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* pCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) pCtrl->GetWindowText(value);
    else pCtrl->SetWindowText(value.GetString());
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if ((int)ToCodePage936(value).size() > nChars) {
            CString strMsg;
            strMsg.Format("请输入不超过 %d 个字符。", nChars);
            AfxMessageBox(strMsg.GetString(), MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        return;
    }
    // Filling works on the control prepared last, so DDV_MaxChars must directly follow the
    // DDX_Text of its field.
    if (!pDX->m_bEditLastControl || !pDX->m_pDlgWnd) return;
    CWnd* pCtrl = pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl);
    if (auto* pEdit = pCtrl ? qobject_cast<QLineEdit*>(pCtrl->GetClientWidget()) : nullptr) {
        // Filling again replaces the earlier limit instead of piling up validators on the edit; a
        // validator of another class is not deleted.
        if (auto* pOld = pEdit->validator(); pOld && dynamic_cast<const CByteLimitValidator*>(pOld)) delete pOld;
        pEdit->setValidator(new CByteLimitValidator(nChars, pEdit));
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    // Throws when the first button is missing, so the loop below can rely on m_pDlgWnd.
    pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = -1;
    for (int i = 0;; ++i) {
        CWnd* pCtrl = pDX->m_pDlgWnd->GetDlgItem(nIDC + i);
        auto* pRadio = pCtrl ? qobject_cast<QRadioButton*>(pCtrl->GetClientWidget()) : nullptr;
        // The first id without a radio button ends the run. With buttons 10, 11 and 12 and 11
        // checked, saving gives 1.
        if (!pRadio) break;
        if (pDX->m_bSaveAndValidate) {
            if (pRadio->isChecked()) value = i;
        } else {
            // A group will not have its checked button unchecked: for a moment it is no group.
            QButtonGroup* pGroup = i == value ? nullptr : pRadio->group();
            bool bExclusive = pGroup && pGroup->exclusive();
            if (bExclusive) pGroup->setExclusive(false);
            pRadio->setChecked(i == value);
            if (bExclusive) pGroup->setExclusive(true);
        }
    }
}
