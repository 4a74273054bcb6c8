// SPDX-License-Identifier: Apache-2.0
// Dialog data exchange: members to controls (filling) and back (saving and validating).
#pragma once
#include "framework/Exceptions.h"
#include "framework/String.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
    // The control nID of the dialog (remembered for the validation that follows).
    CWnd* PrepareCtrl(int nID);
    CWnd* PrepareEditCtrl(int nID);
    // Puts the focus on the last control and ends the exchange.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

// The text of edit control nIDC and value.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Filling: the edit control takes at most nChars bytes of code-page 936 text.
// Saving: a longer value fails with a message.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
// The radio buttons with the ids nIDC, nIDC + 1, ... (as many as follow one
// another), value the index of the one checked: -1 for none; filling with
// an index outside them checks none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
