// SPDX-License-Identifier: Apache-2.0
// Qt's standard dialogs speak the program's language: the buttons of the Open,
// Print Setup and message dialogs as the user sees them.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTimer>

#include "tests/app/AppEnvironment.h"
#include "app/MainFrm.h"
#include "framework/MsgBox.h"
#include "framework/UiSeam.h"
#include "framework/WndTypes.h"

namespace {

using DialogLanguage = CAppTest;

QStringList ButtonTexts(const QWidget* pDialog)
{
    QStringList texts;
    for (const QDialogButtonBox* pBox : pDialog->findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* pButton : pBox->buttons())
            if (pButton->isVisible()) texts << pButton->text();
    texts.sort();
    return texts;
}

// Runs fnShow, which shows a modal dialog of type T and waits for it; reads
// the dialog's window title and button texts once it shows, then closes it.
template <class T>
QStringList ShownDialogButtons(const std::function<void()>& fnShow, QString* pstrTitle = nullptr)
{
    QStringList texts;
    QTimer timer;
    int nTries = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        T* pDialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!pDialog && ++nTries < 200) return;
        timer.stop();
        if (!pDialog) return;
        texts = ButtonTexts(pDialog);
        if (pstrTitle) *pstrTitle = pDialog->windowTitle();
        pDialog->reject();
    });
    timer.start(10);
    fnShow();
    return texts;
}

// The real dialogs this time, not the fixture's answers.
struct CNoSeam {
    CNoSeam() : m_pSeam(AfxSetUiSeam(nullptr)) {}
    ~CNoSeam() { AfxSetUiSeam(m_pSeam); }
    CUiSeam* m_pSeam;
};

TEST_F(DialogLanguage, TheOpenDialogsButtonsAreChinese)
{
    QString strTitle;
    CNoSeam noSeam;
    QStringList texts = ShownDialogButtons<QFileDialog>(
        [this] { Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0); }, &strTitle);
    EXPECT_EQ(strTitle, QString::fromUtf8("打开"));
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("取消"), QString::fromUtf8("打开(&O)")})) << texts.join('|').toStdString();
}

TEST_F(DialogLanguage, ThePrintSetupDialogsButtonsAreChinese)
{
    QStringList texts;
    Seam().m_fnDialog = [&](QDialog* pDialog) {
        if (qobject_cast<QPrintDialog*>(pDialog)) texts = ButtonTexts(pDialog);
        pDialog->reject();
    };
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("取消"), QString::fromUtf8("打印(&P)"),
                                  QString::fromUtf8("选项(&O) >>")}))
        << texts.join('|').toStdString();
}

TEST_F(DialogLanguage, MessageBoxButtonsAreChinese)
{
    CNoSeam noSeam;
    struct Case {
        UINT nType;
        QStringList texts;
    } cases[] = {
        {MB_OK, {QString::fromUtf8("确定")}},
        {MB_YESNOCANCEL, {QString::fromUtf8("取消"), QString::fromUtf8("否(&N)"), QString::fromUtf8("是(&Y)")}},
    };
    for (const Case& c : cases) {
        QStringList texts = ShownDialogButtons<QMessageBox>([&] { AfxMessageBox("Tessery", c.nType); });
        EXPECT_EQ(texts, c.texts) << texts.join('|').toStdString();
    }
}

}  // namespace
