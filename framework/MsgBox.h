// SPDX-License-Identifier: Apache-2.0
// Message boxes and modal Qt dialogs; a test's CUiSeam (UiSeam.h) answers them.
#pragma once
#include "framework/WinTypes.h"

class QDialog;

// Shows the text (UTF-8) with the buttons and icon of nType; answers IDOK,
// IDCANCEL, IDYES, IDNO, ... The caption is the application's name.
int AfxMessageBox(const char* pszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// Runs a Qt dialog modally; the result is that of exec().
int AfxExecDialog(QDialog* pDialog);
