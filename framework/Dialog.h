// SPDX-License-Identifier: Apache-2.0
// CDialog: a modal dialog built from a registered dialog template; controls
// are child windows by id, exchanged with members through DoDataExchange.
#pragma once
#include <vector>

#include "framework/DataExchange.h"
#include "framework/Wnd.h"

struct AFX_DIALOG;
class CFont;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate = 0, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog until EndDialog; IDOK, IDCANCEL, or -1 when it could not be made.
    virtual int DoModal();
    void EndDialog(int nResult);
    // TRUE: controls to members (with validation); FALSE: members to controls.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void OnClose() override;
    BOOL IsModalRunning() const { return m_bModal && !m_bEnded; }

    // Dialog units to pixels with the template's font.
    void MapDialogRect(CRect* lpRect) const;

    // Presses button nID as a click would (IDOK, IDCANCEL, ...). A test's
    // CUiSeam (UiSeam.h) runs a shown dialog with it instead of the user.
    void ClickButton(int nID);
    // Radio buttons (BS_AUTORADIOBUTTON): each WS_GROUP one begins a group
    // of which one at a time is checked, a click checking it and sending its
    // command. 1 checked, 0 not (nor a control that is no such button).
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);

protected:
    BOOL CreateFromTemplate(const AFX_DIALOG* pTemplate);
    // Places the dialog over the middle of its owner (of the screen without
    // one), wholly on the screen.
    void CenterOnOwner(CWnd* pOwner);
    // The focus given by default: to the first control Tab reaches, an
    // edit's text selected.
    void SelectFirstEditText();
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    int m_nModalResult = -1;
    BOOL m_bModal = FALSE;
    BOOL m_bEnded = FALSE;
    int m_cxChar = 6, m_cyChar = 12;
    CFont* m_pDlgFont = nullptr;
    std::vector<CWnd*> m_controls;
    class QEventLoop* m_pLoop = nullptr;

    DECLARE_MESSAGE_MAP()
};
