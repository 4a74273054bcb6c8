// SPDX-License-Identifier: Apache-2.0
// Message boxes and modal Qt dialogs; a test's CUiSeam (UiSeam.h) answers them.
#pragma once
#include "framework/WinTypes.h"

class QDialog;
class QWidget;

// Shows the text (UTF-8) with the buttons and icon of nType; answers IDOK,
// IDCANCEL, IDYES, IDNO, ... The caption is the application's name. The box
// stands centred on the window it belongs to (AfxGetMessageBoxOwner).
int AfxMessageBox(const char* pszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// The window a message box belongs to: the modal dialog on show, the active
// window, else the main window once it shows; null before anything shows.
QWidget* AfxGetMessageBoxOwner();

// Runs a Qt dialog modally; the result is that of exec().
int AfxExecDialog(QDialog* pDialog);
