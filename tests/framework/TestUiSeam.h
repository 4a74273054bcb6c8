// SPDX-License-Identifier: Apache-2.0
// CTestUiSeam: the user as the tests play it, set while it lives. Message
// boxes are answered (OK unless m_fnAnswer says otherwise) and their texts
// kept; shown dialogs are run by m_fnModal and m_fnDialog, else cancelled;
// file names come from m_fnFileName, else Cancel; the embedding layer starts
// unless m_bOleStarts is false.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "framework/UiSeam.h"

class CTestUiSeam : public CUiSeam {
public:
    CTestUiSeam() : m_pPrevious(AfxSetUiSeam(this)) {}
    ~CTestUiSeam() override { AfxSetUiSeam(m_pPrevious); }
    CTestUiSeam(const CTestUiSeam&) = delete;
    CTestUiSeam& operator=(const CTestUiSeam&) = delete;

    int AnswerMessageBox(const char* pszText, UINT nType) override
    {
        m_messages.push_back(pszText);
        return m_fnAnswer ? m_fnAnswer(pszText, nType) : IDOK;
    }
    void RunModal(CDialog* pDlg) override
    {
        if (m_fnModal) m_fnModal(pDlg);
    }
    void RunDialog(QDialog* pDlg) override
    {
        if (m_fnDialog) m_fnDialog(pDlg);
    }
    BOOL PromptFileName(CString& rFileName, BOOL bOpen) override
    {
        return m_fnFileName ? m_fnFileName(rFileName, bOpen) : FALSE;
    }
    BOOL CanStartOle() override { return m_bOleStarts; }

    std::vector<std::string> m_messages;
    std::function<int(const char* pszText, UINT nType)> m_fnAnswer;
    std::function<void(CDialog* pDlg)> m_fnModal;
    std::function<void(QDialog* pDlg)> m_fnDialog;
    std::function<BOOL(CString& rFileName, BOOL bOpen)> m_fnFileName;
    BOOL m_bOleStarts = TRUE;

private:
    CUiSeam* m_pPrevious;
};
