// SPDX-License-Identifier: Apache-2.0
#include "treebar/FieldListCtrl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

#include "treebar/CopyKey.h"
#include "framework/DC.h"
#include "framework/QtConvert.h"

// Shows name and value rows in a flat Qt tree and turns what the user does there into
// notifications to the parent window. The control finds its widget by a checked cast on each call,
// so without one the setters do nothing and the getters give 0, -1 or empty text. The widget
// likewise looks up its control each time it has something to report, and stays quiet about row
// changes while SetRows runs.
IMPLEMENT_DYNAMIC(CFieldListCtrl, CWnd)

// The list's Qt widget: a flat tree of two columns. A change of the current
// row made by the user is told to the parent. It finds its control through
// the framework, so it outlives it safely.
class CFieldListWidget : public QTreeWidget {
public:
    explicit CFieldListWidget(QWidget* pParent) : QTreeWidget(pParent)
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
        // Qt emits this for changes made by code as well, which is how SelectRow reaches the
        // parent; m_bFilling is what silences a refill.
        connect(this, &QTreeWidget::currentItemChanged, this, [this] {
            if (CFieldListCtrl* pCtrl = Ctrl(); pCtrl && !m_bFilling) pCtrl->SendNotifyToParent(LVN_ITEMCHANGED);
        });

    }
    CFieldListCtrl* Ctrl() const { return dynamic_cast<CFieldListCtrl*>(CWnd::FromWidget(this)); }
    bool m_bFilling = false;

protected:
    bool event(QEvent* e) override
    {
        // Accepting the override makes Qt deliver the key to keyPressEvent instead of firing a
        // matching shortcut.
        if (TakeCopyShortcut(e)) return true;
        return QTreeWidget::event(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QTreeWidget::mouseDoubleClickEvent(e);
        // A double click on the empty area below the last row hits no item and is not reported.
        if (e->button() != Qt::LeftButton || !itemAt(e->position().toPoint())) return;
        // Told once the click is over: the parent may fill the list anew.
        QMetaObject::invokeMethod(this, [this] {
            // The widget is the call's context object, so Qt drops the queued call if the widget
            // is destroyed first.
            if (CFieldListCtrl* pCtrl = Ctrl()) pCtrl->SendNotifyToParent(NM_DBLCLK);
        }, Qt::QueuedConnection);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (CFieldListCtrl* pCtrl = Ctrl(); pCtrl && SendCopyKey(e, pCtrl)) return;
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            if (CFieldListCtrl* pCtrl = Ctrl(); pCtrl && currentItem()) pCtrl->SendNotifyToParent(NM_RETURN);
            // Plain Enter is consumed even with no current row, so the base class never sees it.
            return;
        }
        QTreeWidget::keyPressEvent(e);
    }
};

CFieldListCtrl::CFieldListCtrl() = default;

CFieldListCtrl::~CFieldListCtrl() = default;

BOOL CFieldListCtrl::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CFieldListCtrl::CreateControlWidget(QWidget* pParentWidget) { return new CFieldListWidget(pParentWidget); }

CFieldListWidget* CFieldListCtrl::Widget() const { return dynamic_cast<CFieldListWidget*>(GetClientWidget()); }

void CFieldListCtrl::SetRows(const std::vector<DETAIL_ROW>& rows)
{
    CFieldListWidget* pWidget = Widget();
    if (!pWidget) return;
    // Set before clear(), which can itself change the current item and would notify the parent
    // halfway through the refill.
    pWidget->m_bFilling = true;
    pWidget->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve((qsizetype)rows.size());
    const QColor crMissing = ToQColor(GetSysColor(COLOR_GRAYTEXT));
    for (const DETAIL_ROW& row : rows) {
        QTreeWidgetItem* pItem = new QTreeWidgetItem({ToQString(row.strName), ToQString(row.strValue)});
        // The column may cut a long value short with an ellipsis; the tooltip holds it whole.
        pItem->setToolTip(1, ToQString(row.strValue));
        if (row.bMissing) pItem->setForeground(1, crMissing);
        if (row.nGap >= 0) {
            QFont font = pItem->font(1);
            font.setItalic(true);
            pItem->setFont(1, font);
        }
        // Items keep the order of rows, so a row number from GetSelectedRow is also an index into
        // the vector passed here.
        items.append(pItem);
    }
    // The tree takes ownership of the items; the next clear() deletes them.
    pWidget->addTopLevelItems(items);
    pWidget->setCurrentItem(nullptr);
    pWidget->resizeColumnToContents(0);
    // Lowered only after the current item is reset, so that the reset goes unreported too.
    pWidget->m_bFilling = false;
}

void CFieldListCtrl::SetColumnTitles(const CString& strFirst, const CString& strSecond)
{
    if (CFieldListWidget* pWidget = Widget()) pWidget->setHeaderLabels({ToQString(strFirst), ToQString(strSecond)});
}

int CFieldListCtrl::GetRowCount() const
{
    CFieldListWidget* pWidget = Widget();
    return pWidget ? pWidget->topLevelItemCount() : 0;
}

int CFieldListCtrl::GetSelectedRow() const
{
    CFieldListWidget* pWidget = Widget();
    QTreeWidgetItem* pItem = pWidget ? pWidget->currentItem() : nullptr;
    return pItem ? pWidget->indexOfTopLevelItem(pItem) : -1;
}

// A row past the end counts as none: with 5 rows, SelectRow(7) clears the choice just as -1 does.
// Choosing the row that is already current changes nothing, so the parent hears nothing.
void CFieldListCtrl::SelectRow(int nRow)
{
    CFieldListWidget* pWidget = Widget();
    if (!pWidget) return;
    QTreeWidgetItem* pItem = nRow >= 0 ? pWidget->topLevelItem(nRow) : nullptr;
    pWidget->setCurrentItem(pItem);
    if (!pItem) pWidget->clearSelection();
}

CString CFieldListCtrl::GetRowText(int nRow, int nColumn) const
{
    CFieldListWidget* pWidget = Widget();
    QTreeWidgetItem* pItem = pWidget ? pWidget->topLevelItem(nRow) : nullptr;
    return pItem ? FromQString(pItem->text(nColumn)) : CString();
}
