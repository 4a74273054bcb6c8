#include "Dialog.h"

#include <QAction>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <cstdlib>
#include <cstring>

#include "Font.h"
#include "Resources.h"
#include "UiSeam.h"
#include "WinApp.h"
#include "WndClass.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {
// One control of a dialog template: a Qt control in a child window.
class CDlgControl : public CWnd {
public:
    CDlgControl(const AFX_DIALOG_CONTROL& def, CFont* pFont) : m_def(def), m_pFont(pFont) {}

protected:
    QWidget* CreateControlWidget(QWidget* pParent) override
    {
        QString strText = QString::fromUtf8(m_def.pszText ? m_def.pszText : "");
        QWidget* pWidget = nullptr;
        if (!strcmp(m_def.pszClass, "EDIT")) {
            pWidget = new QLineEdit(strText, pParent);
        } else if (!strcmp(m_def.pszClass, "BUTTON")) {
            QPushButton* pButton = new QPushButton(strText, pParent);
            pButton->setDefault((m_def.dwStyle & 0xF) == BS_DEFPUSHBUTTON);
            pButton->setAutoDefault(false);
            int nID = m_def.nID;
            QObject::connect(pButton, &QPushButton::clicked, pButton, [this, nID] {
                if (CWnd* pParentWnd = GetParent()) pParentWnd->SendMessage(WM_COMMAND, (WPARAM)nID, 0);
            });
            pWidget = pButton;
        } else {
            QLabel* pLabel = new QLabel(pParent);
            if ((m_def.dwStyle & 0xF) == SS_ICON && strText.startsWith('#')) {
                if (const AFX_ICON* pIcon = AfxFindIcon(strText.mid(1).toUInt()))
                    for (const AFX_ICON_IMAGE& img : pIcon->images)
                        if (img.nSize == 32 && img.pPixels)
                            pLabel->setPixmap(QPixmap::fromImage(
                                QImage(reinterpret_cast<const uchar*>(img.pPixels), 32, 32, 32 * 4,
                                       QImage::Format_ARGB32)
                                    .copy()));
            } else {
                pLabel->setText(strText);
                pLabel->setTextFormat(Qt::PlainText);
                if (m_def.dwStyle & SS_NOPREFIX) pLabel->setText(strText);
                else pLabel->setText(QString(strText).replace("&&", "\x01").remove('&').replace("\x01", "&"));
            }
            pWidget = pLabel;
        }
        if (m_pFont) pWidget->setFont(m_pFont->GetQFont());
        return pWidget;
    }

private:
    AFX_DIALOG_CONTROL m_def;
    CFont* m_pFont;
};
}  // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog()
{
    if (m_hWnd) DestroyWindow();
    for (CWnd* p : m_controls) delete p;
    delete m_pDlgFont;
}

void CDialog::MapDialogRect(CRect* lpRect) const
{
    lpRect->left = lpRect->left * m_cxChar / 4;
    lpRect->right = lpRect->right * m_cxChar / 4;
    lpRect->top = lpRect->top * m_cyChar / 8;
    lpRect->bottom = lpRect->bottom * m_cyChar / 8;
}

BOOL CDialog::CreateFromTemplate(const AFX_DIALOG* pTemplate)
{
    delete m_pDlgFont;
    m_pDlgFont = new CFont();
    if (pTemplate->pszFont && pTemplate->nPointSize > 0)
        m_pDlgFont->CreatePointFont(pTemplate->nPointSize * 10, pTemplate->pszFont);
    // The dialog base units of the window system: the average width of the
    // letters and the height of the font.
    QFontMetrics fm(m_pDlgFont->GetQFont());
    int nWidth = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_cxChar = std::max(1, (nWidth / 26 + 1) / 2);
    m_cyChar = std::max(1, fm.height());

    CRect rc(0, 0, pTemplate->cx, pTemplate->cy);
    MapDialogRect(&rc);
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (!CreateEx(0, nullptr, pTemplate->pszCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, rc.Width(),
                  rc.Height(), pOwner ? pOwner->m_hWnd : nullptr, 0))
        return FALSE;
    if (QWidget* pOuter = GetWidget()) {
        pOuter->setWindowFlags((pOuter->windowFlags() & ~Qt::Tool) | Qt::Dialog);
        pOuter->setWindowModality(Qt::ApplicationModal);
        pOuter->setFixedSize(rc.Width(), rc.Height());
        // Escape is Cancel, as in every dialog.
        QAction* pEscape = new QAction(pOuter);
        pEscape->setShortcut(Qt::Key_Escape);
        QObject::connect(pEscape, &QAction::triggered, pEscape, [this] { SendMessage(WM_COMMAND, IDCANCEL, 0); });
        pOuter->addAction(pEscape);
    }
    for (const AFX_DIALOG_CONTROL& def : pTemplate->controls) {
        CDlgControl* pCtrl = new CDlgControl(def, m_pDlgFont);
        CRect rcCtrl(def.x, def.y, def.x + def.cx, def.y + def.cy);
        MapDialogRect(&rcCtrl);
        if (!pCtrl->Create(nullptr, def.pszText, WS_CHILD | WS_VISIBLE, rcCtrl, this, (UINT)def.nID)) {
            delete pCtrl;
            continue;
        }
        m_controls.push_back(pCtrl);
        if (auto* pEdit = qobject_cast<QLineEdit*>(pCtrl->GetClientWidget()))
            QObject::connect(pEdit, &QLineEdit::returnPressed, pEdit, [this] { SendMessage(WM_COMMAND, IDOK, 0); });
    }
    return TRUE;
}

int CDialog::DoModal()
{
    const AFX_DIALOG* pTemplate = AfxFindDialog(m_nIDTemplate);
    if (!pTemplate || !CreateFromTemplate(pTemplate)) return -1;
    m_bModal = TRUE;
    m_bEnded = FALSE;
    m_nModalResult = -1;
    if (!OnInitDialog()) { /* the dialog set the focus itself */ }
    if (!m_bEnded) {
        ShowWindow(SW_SHOW);
        if (CUiSeam* pSeam = AfxGetUiSeam()) {
            pSeam->RunModal(this);
            if (!m_bEnded) EndDialog(IDCANCEL);
        } else {
            QEventLoop loop;
            m_pLoop = &loop;
            loop.exec(QEventLoop::DialogExec);
            m_pLoop = nullptr;
        }
    }
    m_bModal = FALSE;
    DestroyWindow();
    for (CWnd* p : m_controls) delete p;
    m_controls.clear();
    return m_nModalResult;
}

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
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;   // validation failed: the dialog stays
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnClose() { SendMessage(WM_COMMAND, IDCANCEL, 0); }

void CDialog::ClickButton(int nID)
{
    CWnd* pCtrl = GetDlgItem(nID);
    if (auto* pButton = pCtrl ? qobject_cast<QPushButton*>(pCtrl->GetClientWidget()) : nullptr) pButton->click();
    else SendMessage(WM_COMMAND, (WPARAM)nID, 0);
}
