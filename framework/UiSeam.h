// SPDX-License-Identifier: Apache-2.0
// CUiSeam: where a test stands in for the user. When one is set, the framework
// asks it instead of showing a message box, waiting in a modal dialog, asking
// for a file name, or trying to start the embedding layer. The program never
// sets one; tests set theirs with AfxSetUiSeam.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

class CDialog;
class QDialog;

class CUiSeam {
public:
    virtual ~CUiSeam();

    // The button that answers a message box with this text (UTF-8) and type.
    // The base presses OK.
    virtual int AnswerMessageBox(const char* pszText, UINT nType);
    // A dialog of ours, shown: the seam may fill its controls and press its
    // buttons (CDialog::ClickButton). One still open afterwards is cancelled.
    virtual void RunModal(CDialog* pDlg);
    // A Qt dialog, shown and not blocking: the seam ends it (accept, reject,
    // done). One still open afterwards is rejected.
    virtual void RunDialog(QDialog* pDlg);
    // The file name for File Open (bOpen) or Save As; FALSE is Cancel, which
    // the base answers.
    virtual BOOL PromptFileName(CString& rFileName, BOOL bOpen);
    // FALSE makes the start-up of the embedding layer fail.
    virtual BOOL CanStartOle();
};

// Sets the seam (null: none); returns the one it replaces. Not owned.
CUiSeam* AfxSetUiSeam(CUiSeam* pSeam);
CUiSeam* AfxGetUiSeam();
