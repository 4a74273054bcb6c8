// Message boxes and modal Qt dialogs, with hooks that let tests answer them.
#pragma once
#include <functional>

#include "WinTypes.h"

class QDialog;

// Shows the text (UTF-8) with the buttons and icon of nType; answers IDOK,
// IDCANCEL, IDYES, IDNO, ... The caption is the application's name.
int AfxMessageBox(const char* pszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// A hook answers message boxes without showing them (tests install one); it
// gets the text and the type and returns the button. Returns the previous hook.
typedef std::function<int(const char* pszText, UINT nType)> AFX_MSGBOX_HOOK;
AFX_MSGBOX_HOOK AfxSetMessageBoxHook(AFX_MSGBOX_HOOK hook);

// Runs a Qt dialog modally. With a hook installed the hook gets the dialog
// shown (not blocking) and must end it (accept, reject or done); the result is
// then that of exec().
typedef std::function<void(QDialog* pDialog)> AFX_DIALOG_HOOK;
AFX_DIALOG_HOOK AfxSetDialogHook(AFX_DIALOG_HOOK hook);
int AfxExecDialog(QDialog* pDialog);
