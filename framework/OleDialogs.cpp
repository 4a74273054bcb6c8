// SPDX-License-Identifier: Apache-2.0
#include "framework/OleDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "framework/MsgBox.h"
#include "framework/OleClientItem.h"
#include "framework/OleDocument.h"
#include "framework/OleRegistry.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

namespace {

// A label whose '&' marks the key that moves to pBuddy (shown underlined).
QLabel* BuddyLabel(const char* pszText, QWidget* pBuddy)
{
    // pBuddy must already have a parent, because the label is created under that same widget; the
    // lists passed in here were given their dialog as parent.
    QLabel* pLabel = new QLabel(QString::fromUtf8(pszText), pBuddy->parentWidget());
    pLabel->setBuddy(pBuddy);
    return pLabel;
}

}  // namespace

namespace {
QString Q(const CString& s) { return QString::fromUtf8(s.GetString()); }

QWidget* OwnerWidget(CWnd* pParent)
{
    // Without a parent the dialog belongs to the main window; when there is no main window either,
    // it gets no owner at all.
    if (!pParent) pParent = AfxGetMainWnd();
    return pParent ? pParent->GetWidget() : nullptr;
}

// A list of types with OK and Cancel; OK only while a type is chosen.
struct CTypeListDialog {
    // Held by value, so the dialog lives as long as this struct. The list and the buttons are its
    // Qt children and go with it, which is why the raw pointers below are never deleted here.
    QDialog dlg;
    QListWidget* pList;
    QDialogButtonBox* pButtons;

    CTypeListDialog(CWnd* pParent, const char* pszTitle) : dlg(OwnerWidget(pParent))
    {
        dlg.setWindowTitle(QString::fromUtf8(pszTitle));
        pList = new QListWidget(&dlg);
        pList->setObjectName("afxOleTypeList");
        pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
        pButtons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定"));
        pButtons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));
        QObject::connect(pButtons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        QObject::connect(pButtons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        QObject::connect(pList, &QListWidget::itemDoubleClicked, &dlg, &QDialog::accept);
        // Row -1 means that nothing is chosen. The lambda reaches the buttons through this, so
        // they have to exist before the list is filled and starts to report rows.
        QObject::connect(pList, &QListWidget::currentRowChanged, &dlg,
                         [this](int nRow) { pButtons->button(QDialogButtonBox::Ok)->setEnabled(nRow >= 0); });
    }
    void Fill(const std::vector<COleObjectType>& types, const CString& strCurrent)
    {
        // The first row is the default and a type matching strCurrent replaces it: with three
        // types and a match on the third, nCurrent goes from 0 to 2. Without a match it stays 0,
        // and without types it is -1.
        int nCurrent = types.empty() ? -1 : 0;
        for (size_t i = 0; i < types.size(); ++i) {
            QListWidgetItem* p = new QListWidgetItem(Q(types[i].m_strName), pList);
            p->setData(Qt::UserRole, Q(types[i].m_strClassID));
            if (types[i].m_strClassID == strCurrent) nCurrent = (int)i;
        }
        pList->setCurrentRow(nCurrent);
        // Set by hand because currentRowChanged is emitted only on a change: an empty list is at
        // row -1 already, so the signal would not come and OK would stay enabled.
        pButtons->button(QDialogButtonBox::Ok)->setEnabled(nCurrent >= 0);
    }
    // The chosen class id after OK, else empty.
    CString Run()
    {
        // Cancelling and having no current row both give an empty id, and the DoModal methods turn
        // that into IDCANCEL.
        if (AfxExecDialog(&dlg) != QDialog::Accepted || !pList->currentItem()) return CString();
        return CString(pList->currentItem()->data(Qt::UserRole).toString().toUtf8().toStdString());
    }
};
}  // namespace

COleInsertDialog::COleInsertDialog(DWORD dwFlags, CWnd* pParentWnd) : m_dwFlags(dwFlags), m_pParentWnd(pParentWnd) {}
COleInsertDialog::~COleInsertDialog() = default;

int COleInsertDialog::DoModal(DWORD dwFlags)
{
    // An earlier choice is dropped before the dialog runs. After a cancel the id is still empty,
    // so CreateItem refuses instead of using the type of a previous run.
    m_strClassID.Empty();
    CTypeListDialog d(m_pParentWnd, "插入对象");
    QVBoxLayout* pLayout = new QVBoxLayout(&d.dlg);
    QRadioButton* pNew = new QRadioButton(QString::fromUtf8("新建(&N)"), &d.dlg);
    QRadioButton* pFile = new QRadioButton(QString::fromUtf8("由文件创建(&F)"), &d.dlg);
    pNew->setObjectName("afxOleCreateNew");
    // Only new objects can be made here.
    pNew->setChecked(true);
    pFile->setEnabled(false);
    pLayout->addWidget(pNew);
    pLayout->addWidget(pFile);
    pLayout->addWidget(BuddyLabel("对象类型(&T):", d.pList));
    pLayout->addWidget(d.pList);
    pLayout->addWidget(d.pButtons);
    // Only the DocObjectsOnly bit of the argument filters the list. No current type is named, so
    // the first row starts out chosen.
    d.Fill(COleTypeRegistry::GetTypes((dwFlags & DocObjectsOnly) != 0), CString());
    m_strClassID = d.Run();
    return m_strClassID.IsEmpty() ? IDCANCEL : IDOK;
}

BOOL COleInsertDialog::CreateItem(COleClientItem* pNewItem)
{
    // Needs a DoModal that ended in IDOK; otherwise the item is left untouched.
    if (!pNewItem || m_strClassID.IsEmpty()) return FALSE;
    return pNewItem->CreateNewItem(m_strClassID.GetString());
}

COleConvertDialog::COleConvertDialog(COleClientItem* pItem, CWnd* pParentWnd)
    : m_pItem(pItem), m_pParentWnd(pParentWnd)
{
}
COleConvertDialog::~COleConvertDialog() = default;

int COleConvertDialog::DoModal()
{
    // The dialog only records a choice and does not change m_pItem; the caller passes GetClassID
    // to ConvertTo after IDOK. The item's own type is in the list too, so IDOK may come with an
    // unchanged class id.
    m_strClassID.Empty();
    CTypeListDialog d(m_pParentWnd, "转换");
    QVBoxLayout* pLayout = new QVBoxLayout(&d.dlg);
    CString strCurrent = m_pItem ? m_pItem->GetUserTypeName() : CString();
    pLayout->addWidget(new QLabel(QString::fromUtf8("当前类型: ") + Q(strCurrent), &d.dlg));
    pLayout->addWidget(BuddyLabel("转换为(&T):", d.pList));
    pLayout->addWidget(d.pList);
    pLayout->addWidget(d.pButtons);
    d.Fill(COleTypeRegistry::GetTypes(), m_pItem ? m_pItem->GetClassID() : CString());
    m_strClassID = d.Run();
    return m_strClassID.IsEmpty() ? IDCANCEL : IDOK;
}

COleLinksDialog::COleLinksDialog(COleDocument* pDoc, CView* pView, CWnd* pParentWnd)
    : m_pDoc(pDoc), m_pView(pView), m_pParentWnd(pParentWnd)
{
}
COleLinksDialog::~COleLinksDialog() = default;

int COleLinksDialog::DoModal()
{
    QDialog dlg(OwnerWidget(m_pParentWnd));
    dlg.setWindowTitle(QString::fromUtf8("链接"));
    QVBoxLayout* pLayout = new QVBoxLayout(&dlg);
    QListWidget* pList = new QListWidget(&dlg);
    pList->setObjectName("afxOleLinkList");
    // Counted afresh on each run, so showing the dialog twice does not add up the links.
    m_nLinks = 0;
    if (m_pDoc) {
        POSITION pos = m_pDoc->GetStartPosition();
        // GetNextClientItem moves pos on by itself and returns null at the end, which also covers
        // a document without items.
        while (COleClientItem* pItem = m_pDoc->GetNextClientItem(pos))
            if (pItem->GetType() == OT_LINK) {
                pList->addItem(Q(pItem->GetUserTypeName()));
                ++m_nLinks;
            }
    }
    // The text depends on the count, so the label is made after the loop; the layout, not the
    // order of creation, puts it above the list.
    QLabel* pNote = new QLabel(QString::fromUtf8(m_nLinks ? "链接的对象:" : "本文档中没有链接的对象。"), &dlg);
    pNote->setObjectName("afxOleLinkNote");
    pLayout->addWidget(pNote);
    pLayout->addWidget(pList);
    QDialogButtonBox* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
    pButtons->button(QDialogButtonBox::Close)->setText(QString::fromUtf8("关闭"));
    // Close has the reject role in Qt, so it arrives as rejected and not as accepted. The result
    // of the dialog is ignored, since there is nothing to choose.
    QObject::connect(pButtons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    pLayout->addWidget(pButtons);
    AfxExecDialog(&dlg);
    return IDCANCEL;
}
