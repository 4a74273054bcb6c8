// SPDX-License-Identifier: Apache-2.0
#include "framework/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include "framework/String.h"
#include "framework/UiSeam.h"
#include "framework/WinThread.h"
#include "framework/Wnd.h"

// Runs modal Qt dialogs and message boxes, or hands them to the CUiSeam when one is set, and then
// no exec() loop is entered here. The text form of AfxMessageBox takes its parent from
// AfxGetMessageBoxOwner, translates the MB_ bits into Qt icons and buttons, and translates the
// button pressed back into an ID value. The resource form loads its string and calls the text
// form.
int AfxExecDialog(QDialog* pDialog)
{
    CUiSeam* pSeam = AfxGetUiSeam();
    if (!pSeam) return pDialog->exec();
    // A test's turn: shown, not blocking; what it leaves open is rejected.
    pDialog->setModal(true);
    pDialog->show();
    pSeam->RunDialog(pDialog);
    if (pDialog->isVisible()) pDialog->reject();
    return pDialog->result();
}

QWidget* AfxGetMessageBoxOwner()
{
    // The window the user is working in: a modal dialog of ours, the active
    // window, else the main window.
    if (QWidget* p = QApplication::activeModalWidget()) return p;
    if (QWidget* p = QApplication::activeWindow()) return p;
    CWnd* pMainWnd = AfxGetMainWnd();
    QWidget* pMain = pMainWnd ? pMainWnd->GetWidget() : nullptr;
    // A main window still hidden yields null, so the box stands alone instead of belonging to
    // something the user cannot see.
    return pMain && pMain->isVisible() ? pMain->window() : nullptr;
}

int AfxMessageBox(const char* pszText, UINT nType, UINT)
{
    if (CUiSeam* pSeam = AfxGetUiSeam()) return pSeam->AnswerMessageBox(pszText ? pszText : "", nType);
    QMessageBox box(AfxGetMessageBoxOwner());
    CWinThread* pApp = AfxGetThread();
    box.setWindowTitle(QString::fromUtf8(pApp ? pApp->m_pszAppName : "Tessery"));
    box.setText(QString::fromUtf8(pszText ? pszText : ""));
    // The style packs two choices: bits 4 to 7 select the icon, bits 0 to 3 the button set.
    switch (nType & 0xF0) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Btn {
        QMessageBox::StandardButton q;
        int n;
    };
    // Each table serves both ways: its Qt buttons go into the box, and its IDs turn the answer
    // back. A new button set needs its length in the matching case below.
    static const Btn ok[] = {{QMessageBox::Ok, IDOK}};
    static const Btn okCancel[] = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    static const Btn yesNoCancel[] = {
        {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    static const Btn yesNo[] = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    const Btn* pBegin = ok;
    const Btn* pEnd = ok + 1;
    switch (nType & 0x0F) {
    case MB_OKCANCEL: pBegin = okCancel; pEnd = okCancel + 2; break;
    case MB_YESNOCANCEL: pBegin = yesNoCancel; pEnd = yesNoCancel + 3; break;
    case MB_YESNO: pBegin = yesNo; pEnd = yesNo + 2; break;
    default: break;
    }
    QMessageBox::StandardButtons set;
    for (const Btn* b = pBegin; b != pEnd; ++b) set |= b->q;
    box.setStandardButtons(set);
    int r = box.exec();
    for (const Btn* b = pBegin; b != pEnd; ++b)
        if (r == b->q) return b->n;
    // An answer outside the table counts as IDOK for a plain MB_OK box and as IDCANCEL for the
    // others, MB_YESNO included.
    return (nType & 0x0F) == MB_OK ? IDOK : IDCANCEL;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString str;
    str.LoadString(nIDPrompt);
    // A help id of (UINT)-1 stands for the id of the prompt itself.
    return AfxMessageBox(str.GetString(), nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}
