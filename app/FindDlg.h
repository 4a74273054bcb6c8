// SPDX-License-Identifier: Apache-2.0
// CFindDlg: what Edit → Find looks for (dialog 131): the text, a field's
// name, and the kind of search, which the line below them explains. OK reads
// the query strictly: one that cannot be searched for says why and the
// dialog stays.
#pragma once
#include "boxmodel/find/FindQuery.h"
#include "framework/Dialog.h"

class CFindDlg : public CDialog {
public:
    // Opens with what was looked for last.
    explicit CFindDlg(const FIND_QUERY& query, CWnd* pParent = nullptr);
    ~CFindDlg() override;

    // What to look for, once OK was pressed.
    const FIND_QUERY& GetQuery() const { return m_query; }
    const CFindQuery& GetParsedQuery() const { return m_parsed; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // A kind chosen: its explanation shows, the field's name only for fields.
    void OnKindChosen(UINT nID);
    void ShowKind(int nKind);
    DECLARE_MESSAGE_MAP()

private:
    FIND_QUERY m_query;
    CFindQuery m_parsed;
    CString m_strText, m_strFieldName;
    int m_nKind = 0;
};
