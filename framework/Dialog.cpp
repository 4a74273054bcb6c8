// SPDX-License-Identifier: Apache-2.0
#include "framework/Dialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cstdlib>
#include <cstring>

#include "framework/Font.h"
#include "framework/QtConvert.h"
#include "framework/Resources.h"
#include "framework/TextLayout.h"
#include "framework/UiSeam.h"
#include "framework/WinThread.h"
#include "framework/WndClass.h"

// Runs modal dialogs built from resource templates. DoModal finds the template, CreateFromTemplate
// makes the window and a CDlgControl per entry, and OnInitDialog fills the controls before the
// dialog is shown. Button clicks, Enter and Escape reach the dialog as WM_COMMAND, which the
// message map leads to OnOK or OnCancel for their ids. Those call EndDialog, which stores the
// result and quits the loop; DoModal then destroys the window and its controls and returns the
// result.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {
// Enter on a control that takes no Enter itself (a radio button) presses the
// dialog's default button, OK.
class CEnterIsOk final : public QObject {
public:
    // Keeps the handle rather than the pointer, so each key press looks the dialog up afresh.
    CEnterIsOk(CWnd* pDialog, QObject* pParent) : QObject(pParent), m_hDialog(pDialog->m_hWnd) {}

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(pWatched, e);
        auto* pKey = static_cast<QKeyEvent*>(e);
        // The keypad's Enter carries KeypadModifier, so that one is allowed; Enter with Ctrl,
        // Shift or Alt goes on to the button.
        if ((pKey->key() != Qt::Key_Return && pKey->key() != Qt::Key_Enter) || pKey->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (CWnd* pDialog = CWnd::FromHandle(m_hDialog)) pDialog->SendMessage(WM_COMMAND, IDOK, 0);
        return true;
    }

private:
    HWND m_hDialog;
};

// One control of a dialog template: a Qt control in a child window. Its text
// is shown the way the control's kind and style say, whenever it is set.
class CDlgControl : public CWnd {
public:
    CDlgControl(const AFX_DIALOG_CONTROL& def, CFont* pFont) : m_def(def), m_pFont(pFont) {}

    void SetWindowText(LPCTSTR lpszString) override
    {
        // The base call comes first because ShowStatic reads m_strText.
        CWnd::SetWindowText(lpszString);
        if (auto* pLabel = qobject_cast<QLabel*>(GetClientWidget())) ShowStatic(pLabel);
    }
    // The control that a text label's mnemonic key gives the focus to (the next one).
    void SetBuddy(CWnd* pNext)
    {
        auto* pLabel = qobject_cast<QLabel*>(GetClientWidget());
        if (!pLabel || (m_def.dwStyle & 0x1F) == SS_ICON || (m_def.dwStyle & SS_NOPREFIX)) return;
        if (!pNext || !pNext->GetClientWidget()) return;
        pLabel->setBuddy(pNext->GetClientWidget());
        // The text was shown with its prefixes stripped while there was no buddy; now it must be
        // set again with them so that Qt makes the mnemonic.
        ShowStatic(pLabel);
    }

protected:
    // Chooses the Qt control by the template's class name: EDIT, then BUTTON split by its type in
    // the low four style bits. Any other class becomes a label.
    QWidget* CreateControlWidget(QWidget* pParent) override
    {
        QWidget* pWidget = nullptr;
        if (!strcmp(m_def.pszClass, "EDIT")) {
            pWidget = new QLineEdit(pParent);
        } else if (!strcmp(m_def.pszClass, "BUTTON") && (m_def.dwStyle & 0xF) == BS_AUTORADIOBUTTON) {
            // Grouped by the dialog (WS_GROUP), not by sharing a parent.
            QRadioButton* pRadio = new QRadioButton(pParent);
            pRadio->setAutoExclusive(false);
            int nID = m_def.nID;
            QObject::connect(pRadio, &QRadioButton::clicked, pRadio, [this, nID] {
                if (CWnd* pParentWnd = GetParent()) pParentWnd->SendMessage(WM_COMMAND, (WPARAM)nID, 0);
            });
            pWidget = pRadio;
        } else if (!strcmp(m_def.pszClass, "BUTTON")) {
            QPushButton* pButton = new QPushButton(pParent);
            pButton->setDefault((m_def.dwStyle & 0xF) == BS_DEFPUSHBUTTON);
            pButton->setAutoDefault(false);
            int nID = m_def.nID;
            QObject::connect(pButton, &QPushButton::clicked, pButton, [this, nID] {
                if (CWnd* pParentWnd = GetParent()) pParentWnd->SendMessage(WM_COMMAND, (WPARAM)nID, 0);
            });
            pWidget = pButton;
        } else {
            QLabel* pLabel = new QLabel(pParent);
            pLabel->setTextFormat(Qt::PlainText);
            pWidget = pLabel;
        }
        if (m_pFont) pWidget->setFont(m_pFont->GetQFont());
        return pWidget;
    }

private:
    // An icon static's text names its icon ("#128"); a text static takes '&'
    // as the mnemonic prefix unless SS_NOPREFIX: with a control to give the
    // focus to, the key works and is underlined, without one only the
    // prefixes go.
    void ShowStatic(QLabel* pLabel)
    {
        QString strText = QString::fromUtf8(m_strText.GetString());
        if ((m_def.dwStyle & 0x1F) == SS_ICON) {
            // Cleared first, so a text that names no known icon leaves the label empty rather than
            // showing the previous one.
            pLabel->clear();
            // "#128" gives the id 128; digits that do not parse give 0.
            const AFX_ICON* pIcon = strText.startsWith('#') ? AfxFindIcon(strText.mid(1).toUInt()) : nullptr;
            for (const AFX_ICON_IMAGE& img : pIcon ? pIcon->images : std::vector<AFX_ICON_IMAGE>())
                if (img.nSize == 32 && img.pPixels)
                    pLabel->setPixmap(QPixmap::fromImage(
                        QImage(reinterpret_cast<const uchar*>(img.pPixels), 32, 32, 32 * 4, QImage::Format_ARGB32)
                            .copy()));
            return;
        }
        // QLabel treats '&' as a mnemonic only when it has a buddy and otherwise shows it as it
        // is. SetBuddy skips SS_NOPREFIX labels, so their '&' stays visible.
        if ((m_def.dwStyle & SS_NOPREFIX) || pLabel->buddy()) pLabel->setText(strText);
        else pLabel->setText(CTextLayout::StripPrefixes(strText, nullptr));
    }

    AFX_DIALOG_CONTROL m_def;
    // Not owned: this is the dialog's m_pDlgFont, which has to outlive the controls.
    CFont* m_pFont;
};
}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog()
{
    // The window goes first, then the control objects, and last the font they point to.
    if (m_hWnd) DestroyWindow();
    for (CWnd* p : m_controls) delete p;
    delete m_pDlgFont;
}

void CDialog::MapDialogRect(CRect* lpRect) const
{
    // Horizontal units are quarters of the character width, vertical ones eighths of its height.
    // With m_cxChar 6 and m_cyChar 13, right 100 becomes 150 and bottom 40 becomes 65. Multiplying
    // before dividing keeps the fraction until the end.
    lpRect->left = lpRect->left * m_cxChar / 4;
    lpRect->right = lpRect->right * m_cxChar / 4;
    lpRect->top = lpRect->top * m_cyChar / 8;
    lpRect->bottom = lpRect->bottom * m_cyChar / 8;
}

BOOL CDialog::CreateFromTemplate(const AFX_DIALOG* pTemplate)
{
    // A second DoModal on the same object comes through here again and replaces the font of the
    // first run.
    delete m_pDlgFont;
    m_pDlgFont = new CFont();
    // CreatePointFont takes tenths of a point, hence the factor 10. A template without a font
    // keeps the CFont as constructed.
    if (pTemplate->pszFont && pTemplate->nPointSize > 0)
        m_pDlgFont->CreatePointFont(pTemplate->nPointSize * 10, pTemplate->pszFont);
    // The dialog base units of the window system: the average width of the
    // letters and the height of the font.
    QFontMetrics fm(m_pDlgFont->GetQFont());
    int nWidth = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The string has 52 letters, so dividing by 26 gives twice the average, and adding 1 before
    // halving rounds it. A width of 312 gives 12, then 13 / 2 = 6; 338 gives 13, then 14 / 2 = 7.
    m_cxChar = std::max(1, (nWidth / 26 + 1) / 2);
    m_cyChar = std::max(1, fm.height());

    CRect rc(0, 0, pTemplate->cx, pTemplate->cy);
    MapDialogRect(&rc);
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (!CreateEx(0, nullptr, pTemplate->pszCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, rc.Width(),
                  rc.Height(), pOwner ? pOwner->m_hWnd : nullptr, 0))
        return FALSE;
    if (QWidget* pOuter = GetWidget()) {
        // Qt::Tool and Qt::Dialog share bits, so the old window type is cleared before the new one
        // is set. This and the modality are settled before DoModal shows the window, as Qt applies
        // a change of modality only on showing.
        pOuter->setWindowFlags((pOuter->windowFlags() & ~Qt::Tool) | Qt::Dialog);
        pOuter->setWindowModality(Qt::ApplicationModal);
        pOuter->setFixedSize(rc.Width(), rc.Height());
        // Escape is Cancel, as in every dialog.
        QAction* pEscape = new QAction(pOuter);
        pEscape->setShortcut(Qt::Key_Escape);
        QObject::connect(pEscape, &QAction::triggered, pEscape, [this] { SendMessage(WM_COMMAND, IDCANCEL, 0); });
        pOuter->addAction(pEscape);
    }
    QButtonGroup* pGroup = nullptr;
    for (const AFX_DIALOG_CONTROL& def : pTemplate->controls) {
        CDlgControl* pCtrl = new CDlgControl(def, m_pDlgFont);
        CRect rcCtrl(def.x, def.y, def.x + def.cx, def.y + def.cy);
        MapDialogRect(&rcCtrl);
        if (!pCtrl->Create(nullptr, def.pszText, WS_CHILD | WS_VISIBLE, rcCtrl, this, (UINT)def.nID)) {
            // A control that cannot be created is left out and the rest of the dialog still comes
            // up, so m_controls may be shorter than the template's list.
            delete pCtrl;
            continue;
        }
        m_controls.push_back(pCtrl);
        if (auto* pRadio = qobject_cast<QRadioButton*>(pCtrl->GetClientWidget())) {
            // A new group starts at a WS_GROUP button or at the first radio button after another
            // kind of control. Radio, radio, edit, radio makes two groups: the first two buttons,
            // and the last one alone.
            if (!pGroup || (def.dwStyle & WS_GROUP)) pGroup = new QButtonGroup(GetWidget());
            pGroup->addButton(pRadio);
            pRadio->installEventFilter(new CEnterIsOk(this, pRadio));
        } else {
            pGroup = nullptr;
        }
        if (auto* pEdit = qobject_cast<QLineEdit*>(pCtrl->GetClientWidget()))
            QObject::connect(pEdit, &QLineEdit::returnPressed, pEdit, [this] { SendMessage(WM_COMMAND, IDOK, 0); });
    }
    // Runs after the loop because a label's buddy is the control created after it. Writing i + 1 <
    // size() also copes with an empty list, where size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < m_controls.size(); ++i)
        static_cast<CDlgControl*>(m_controls[i])->SetBuddy(m_controls[i + 1]);
    CenterOnOwner(pOwner);
    return TRUE;
}

void CDialog::CenterOnOwner(CWnd* pOwner)
{
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    // Over the owner when it is on show, else over the screen; kept on the
    // screen that holds the owner's middle.
    QScreen* pScreen = QGuiApplication::primaryScreen();
    CRect rcOver;
    if (pOwner && pOwner->m_hWnd && pOwner->IsWindowVisible()) {
        pOwner->GetWindowRect(&rcOver);
        if (QScreen* p = QGuiApplication::screenAt(ToQPoint(rcOver.CenterPoint()))) pScreen = p;
    }
    CRect rcScreen = pScreen ? FromQRect(pScreen->availableGeometry()) : rcOver;
    // rcOver is still empty when there is no visible owner, and the screen takes its place.
    if (rcOver.IsRectEmpty()) rcOver = rcScreen;
    // An owner from 100 to 900 and a dialog 300 wide give 100 + 500 / 2 = 350.
    int x = rcOver.left + (rcOver.Width() - rcDlg.Width()) / 2;
    int y = rcOver.top + (rcOver.Height() - rcDlg.Height()) / 2;
    if (!rcScreen.IsRectEmpty()) {
        // The outer max wins, so a dialog larger than the screen keeps its left and top edges in
        // view. On a screen from 0 to 1920, x = 1800 with width 300 is pulled back to 1620.
        x = std::max((int)rcScreen.left, std::min(x, (int)rcScreen.right - rcDlg.Width()));
        y = std::max((int)rcScreen.top, std::min(y, (int)rcScreen.bottom - rcDlg.Height()));
    }
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CDialog::DoModal()
{
    const AFX_DIALOG* pTemplate = AfxFindDialog(m_nIDTemplate);
    if (!pTemplate || !CreateFromTemplate(pTemplate)) return -1;
    m_bModal = TRUE;
    // The state is reset before OnInitDialog, because an override may already call EndDialog; the
    // dialog is then never shown and no loop starts.
    m_bEnded = FALSE;
    m_nModalResult = -1;
    const BOOL bDefaultFocus = OnInitDialog();   // FALSE: the dialog set the focus itself
    if (!m_bEnded) {
        ShowWindow(SW_SHOW);
        if (bDefaultFocus) SelectFirstEditText();
        if (CUiSeam* pSeam = AfxGetUiSeam()) {
            pSeam->RunModal(this);
            // A seam that returns without ending the dialog counts as Cancel.
            if (!m_bEnded) EndDialog(IDCANCEL);
        } else {
            QEventLoop loop;
            // Gives EndDialog the loop to quit; cleared again below because the loop is a local of
            // this block.
            m_pLoop = &loop;
            loop.exec(QEventLoop::DialogExec);
            m_pLoop = nullptr;
        }
    }
    m_bModal = FALSE;
    // From here the controls are gone, so callers of DoModal can read only what the exchange saved
    // into members.
    DestroyWindow();
    for (CWnd* p : m_controls) delete p;
    m_controls.clear();
    return m_nModalResult;
}

void CDialog::SelectFirstEditText()
{
    // The first control the Tab key reaches takes the focus; an edit's text
    // is selected then, so what is typed replaces what was there.
    for (CWnd* pCtrl : m_controls) {
        QWidget* pWidget = pCtrl ? pCtrl->GetClientWidget() : nullptr;
        // Skips labels and disabled controls. The search stops at the first control Tab can reach,
        // so an edit further down is not selected when, say, a radio button comes first.
        if (!pWidget || !pWidget->isEnabled() || !(pWidget->focusPolicy() & Qt::TabFocus)) continue;
        if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget)) {
            pCtrl->SetFocus();
            pEdit->selectAll();
        }
        return;
    }
}

// Only hides the window and asks the loop to stop. The window and controls live on until DoModal
// resumes, so the handler that called this can still use them.
void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = TRUE;
    ShowWindow(SW_HIDE);
    if (m_pLoop) m_pLoop->quit();
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CException* e) {
        // Lands here after CDataExchange::Fail or a missing control. Members exchanged before the
        // failure keep their new values.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    // TRUE lets DoModal choose the focus through SelectFirstEditText.
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;   // validation failed: the dialog stays
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Sent as a command rather than calling OnCancel, so the close box takes the same route through
// the message map as Escape.
void CDialog::OnClose() { SendMessage(WM_COMMAND, IDCANCEL, 0); }

UINT CDialog::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* pCtrl = GetDlgItem(nIDButton);
    auto* pRadio = pCtrl ? qobject_cast<QRadioButton*>(pCtrl->GetClientWidget()) : nullptr;
    // A missing control, or one that is no radio button, also answers 0.
    return pRadio && pRadio->isChecked() ? 1 : 0;
}

// When checking, the group stays exclusive and unchecks the previous button itself; only
// unchecking needs it lifted.
void CDialog::CheckDlgButton(int nIDButton, UINT nCheck)
{
    CWnd* pCtrl = GetDlgItem(nIDButton);
    auto* pRadio = pCtrl ? qobject_cast<QRadioButton*>(pCtrl->GetClientWidget()) : nullptr;
    if (!pRadio) return;
    // A group will not have its checked button unchecked: for a moment it is no group.
    QButtonGroup* pGroup = nCheck ? nullptr : pRadio->group();
    bool bExclusive = pGroup && pGroup->exclusive();
    if (bExclusive) pGroup->setExclusive(false);
    pRadio->setChecked(nCheck != 0);
    if (bExclusive) pGroup->setExclusive(true);
}

void CDialog::ClickButton(int nID)
{
    CWnd* pCtrl = GetDlgItem(nID);
    // click() runs the connected handler, so a radio button is checked as well as its command
    // sent, and a disabled button does nothing. An id without a button still sends its command.
    if (auto* pButton = pCtrl ? qobject_cast<QAbstractButton*>(pCtrl->GetClientWidget()) : nullptr) pButton->click();
    else SendMessage(WM_COMMAND, (WPARAM)nID, 0);
}
