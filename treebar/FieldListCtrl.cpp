#include "FieldListCtrl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include "CopyKey.h"
#include "DC.h"
#include "QtConvert.h"

IMPLEMENT_DYNAMIC(CFieldListCtrl, CWnd)

// The list's Qt widget: a flat tree of two columns. A change of the current
// row made by the user is told to the parent.
class CFieldListWidget : public QTreeWidget {
public:
    CFieldListWidget(CFieldListCtrl* pCtrl, QWidget* pParent) : QTreeWidget(pParent), m_pCtrl(pCtrl)
    {
        setColumnCount(2);
        setHeaderLabels({QString::fromUtf8("名称"), QString::fromUtf8("值")});
        setRootIsDecorated(false);
        setUniformRowHeights(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setAllColumnsShowFocus(true);
        setTextElideMode(Qt::ElideRight);
        setFocusPolicy(Qt::StrongFocus);
        header()->setStretchLastSection(true);
        header()->setSectionResizeMode(0, QHeaderView::Interactive);
        connect(this, &QTreeWidget::currentItemChanged, this, [this] {
            if (m_pCtrl && !m_bFilling) m_pCtrl->SendNotifyToParent(LVN_ITEMCHANGED);
        });
    }
    void Detach() { m_pCtrl = nullptr; }
    bool m_bFilling = false;

protected:
    bool event(QEvent* e) override
    {
        if (TakeCopyShortcut(e)) return true;
        return QTreeWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_pCtrl && SendCopyKey(e, m_pCtrl)) return;
        QTreeWidget::keyPressEvent(e);
    }

private:
    CFieldListCtrl* m_pCtrl;
};

CFieldListCtrl::CFieldListCtrl() = default;

CFieldListCtrl::~CFieldListCtrl()
{
    if (m_pWidget) m_pWidget->Detach();
    m_pWidget = nullptr;
}

BOOL CFieldListCtrl::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CFieldListCtrl::CreateControlWidget(QWidget* pParentWidget)
{
    m_pWidget = new CFieldListWidget(this, pParentWidget);
    return m_pWidget;
}

void CFieldListCtrl::OnDestroy()
{
    if (m_pWidget) m_pWidget->Detach();
    m_pWidget = nullptr;
    CWnd::OnDestroy();
}

void CFieldListCtrl::SetRows(const std::vector<DETAIL_ROW>& rows)
{
    if (!m_pWidget) return;
    m_pWidget->m_bFilling = true;
    m_pWidget->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve((qsizetype)rows.size());
    const QColor crMissing = ToQColor(GetSysColor(COLOR_GRAYTEXT));
    for (const DETAIL_ROW& row : rows) {
        QTreeWidgetItem* pItem = new QTreeWidgetItem({ToQString(row.strName), ToQString(row.strValue)});
        pItem->setToolTip(1, ToQString(row.strValue));
        if (row.bMissing) pItem->setForeground(1, crMissing);
        items.append(pItem);
    }
    m_pWidget->addTopLevelItems(items);
    m_pWidget->setCurrentItem(nullptr);
    m_pWidget->resizeColumnToContents(0);
    m_pWidget->m_bFilling = false;
}

int CFieldListCtrl::GetRowCount() const { return m_pWidget ? m_pWidget->topLevelItemCount() : 0; }

int CFieldListCtrl::GetSelectedRow() const
{
    QTreeWidgetItem* pItem = m_pWidget ? m_pWidget->currentItem() : nullptr;
    return pItem ? m_pWidget->indexOfTopLevelItem(pItem) : -1;
}

void CFieldListCtrl::SelectRow(int nRow)
{
    if (!m_pWidget) return;
    QTreeWidgetItem* pItem = nRow >= 0 ? m_pWidget->topLevelItem(nRow) : nullptr;
    m_pWidget->setCurrentItem(pItem);
    if (!pItem) m_pWidget->clearSelection();
}

CString CFieldListCtrl::GetRowText(int nRow, int nColumn) const
{
    QTreeWidgetItem* pItem = m_pWidget ? m_pWidget->topLevelItem(nRow) : nullptr;
    return pItem ? FromQString(pItem->text(nColumn)) : CString();
}
