// SPDX-License-Identifier: Apache-2.0
#include "framework/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "framework/AccessibleParts.h"
#include "framework/QtConvert.h"
#include "framework/TreeCtrl.h"
#include "framework/TreeCtrlWidget.h"

namespace {

// Qt asks the factory installed here for the accessible interface of a widget, and AccessibleOf
// chooses it: the tree control's own, then a plain one with the role stored under this property,
// then whatever a registered maker answers. AfxSetAccessibleRole writes the property that
// AccessibleOf reads. Tree rows are not widgets, so CTreeAccessible makes a part for each slot of
// the view, and each part looks its row up again at every query.
const char kRole[] = "afxAccessibleRole";

// ---- the tree control: the rows in view, as tree items ----

class CTreeAccessible;

// A part stands for a slot of the view, not for an item. With TopRow at 10, slot 2 speaks for row
// 12; after scrolling down by one, the same part speaks for row 13. Nothing about the row may
// therefore be cached here.
class CTreeRowAccessible : public CPartInterface {
public:
    CTreeRowAccessible(QAccessibleInterface* pParent, int nSlot) : CPartInterface(pParent, nSlot)
    {
        m_eRole = QAccessible::TreeItem;
    }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::State state() const override;
};

class CTreeAccessible : public CPartsInterface {
public:
    explicit CTreeAccessible(CTreeCtrlWidget* w) : CPartsInterface(w, QAccessible::Tree) {}
    CTreeCtrlWidget* Tree() const { return static_cast<CTreeCtrlWidget*>(widget()); }
    // Row nSlot of the view, false past the last.
    bool RowInView(int nSlot, CTreeRow* pRow) const
    {
        CTreeCtrl* pCtrl = Tree()->GetCtrl();
        return pCtrl && nSlot >= 0 && pCtrl->GetItemStore().RowAt(Tree()->TopRow() + nSlot, pRow);
    }
    int childCount() const override
    {
        CTreeCtrl* pCtrl = Tree()->GetCtrl();
        if (!pCtrl) return 0;
        // Rows from the top of the view to the end, limited to one more than PageRows. With 100
        // rows and a page of 20, TopRow 0 gives 21 and TopRow 95 gives 5; a top row past the end
        // gives 0.
        long long nLeft = pCtrl->GetItemStore().RowCount() - Tree()->TopRow();
        return (int)std::max(0LL, std::min<long long>(nLeft, Tree()->PageRows() + 1));
    }
    QAccessibleInterface* focusChild() const override
    {
        CTreeCtrl* pCtrl = Tree()->GetCtrl();
        CTreeNode* pCaret = pCtrl ? pCtrl->GetCaretNode() : nullptr;
        long long nRow = pCaret ? pCtrl->GetItemStore().RowOf(pCaret) : -1;
        long long nSlot = nRow - Tree()->TopRow();
        // Null when there is no caret, when its node has no row, or when its row is scrolled out
        // of view.
        return nRow >= 0 && nSlot >= 0 && nSlot < childCount() ? child((int)nSlot) : nullptr;
    }

protected:
    QAccessibleInterface* MakePart(int nIndex) const override
    {
        // CPartsInterface::child registers the new part with Qt, and its destructor deletes it by
        // id.
        return new CTreeRowAccessible(const_cast<CTreeAccessible*>(this), nIndex);
    }
};

QString CTreeRowAccessible::text(QAccessible::Text t) const
{
    auto* pTree = static_cast<CTreeAccessible*>(m_pParent);
    CTreeRow row;
    // Only the name is answered; descriptions, values and a slot past the last row give an empty
    // text.
    if (t != QAccessible::Name || !pTree->RowInView(m_nIndex, &row)) return QString();
    return ToQString(pTree->Tree()->GetCtrl()->GetItemStore().RowText(row));
}

QRect CTreeRowAccessible::rect() const
{
    auto* pTree = static_cast<CTreeAccessible*>(m_pParent);
    CTreeCtrlWidget* w = pTree->Tree();
    CTreeRow row;
    if (!pTree->RowInView(m_nIndex, &row)) return QRect();
    int nLeft = w->TextLeft(row);
    // The rectangle is in viewport coordinates, with slot 0 at the top: slot 3 with rows 18 high
    // starts at y = 54. It covers the text only, and is then moved to screen coordinates.
    QRect rc(nLeft, m_nIndex * w->RowHeight(), w->TextWidth(w->GetCtrl()->GetItemStore().RowText(row)), w->RowHeight());
    return QRect(w->viewport()->mapToGlobal(rc.topLeft()), rc.size());
}

QAccessible::State CTreeRowAccessible::state() const
{
    QAccessible::State s;
    auto* pTree = static_cast<CTreeAccessible*>(m_pParent);
    CTreeRow row;
    // Parts are kept when the tree shrinks, so a slot may no longer have a row.
    if (!pTree->RowInView(m_nIndex, &row)) {
        s.invisible = true;
        return s;
    }
    CTreeItemStore& items = pTree->Tree()->GetCtrl()->GetItemStore();
    // Looks the node up without making it. A row whose node is not made yet cannot be the caret
    // and counts as collapsed if it has children.
    const CTreeNode* pMade = items.ChildIfMade(row.pParent, row.nIndex);
    s.selectable = s.focusable = true;
    s.selected = pMade && pMade == pTree->Tree()->GetCtrl()->GetCaretNode();
    s.focused = s.selected && pTree->Tree()->hasFocus();
    if (items.RowHasChildren(row)) {
        s.expandable = true;
        s.expanded = pMade && pMade->bExpanded;
        s.collapsed = !s.expanded;
    }
    return s;
}

// ---- which interface a widget gets ----

std::vector<AFX_ACCESSIBLE_MAKER>& Makers()
{
    // A local static is built on first use, so makers can be added even during static
    // initialization.
    static std::vector<AFX_ACCESSIBLE_MAKER> makers;
    return makers;
}

QAccessibleInterface* AccessibleOf(const QString&, QObject* pObject)
{
    QWidget* w = qobject_cast<QWidget*>(pObject);
    // Null tells Qt that this factory has no answer, and Qt goes on to its others.
    if (!w) return nullptr;
    if (auto* pTree = dynamic_cast<CTreeCtrlWidget*>(w)) return new CTreeAccessible(pTree);
    QVariant role = w->property(kRole);
    if (role.isValid()) return new QAccessibleWidget(w, (QAccessible::Role)role.toInt());
    // The windows of higher layers (the bars) are known by their outer widget.
    CWnd* pWnd = CWnd::FromWidget(w);
    // An inner widget can lead to the same window; only the outer one is offered to the makers, so
    // a bar is not reported twice.
    if (!pWnd || pWnd->GetWidget() != w) return nullptr;
    for (AFX_ACCESSIBLE_MAKER pfn : Makers())
        if (QAccessibleInterface* p = pfn(pWnd, w)) return p;
    return nullptr;
}

}  // namespace

void AfxInstallAccessibility()
{
    static bool s_bInstalled = false;
    if (s_bInstalled) return;
    s_bInstalled = true;
    QAccessible::installFactory(AccessibleOf);
}

void AfxAddAccessibleMaker(AFX_ACCESSIBLE_MAKER pfnMaker)
{
    AfxInstallAccessibility();
    auto& v = Makers();
    // Adding a maker again neither repeats it nor changes its place; AccessibleOf asks them in
    // this order.
    if (std::find(v.begin(), v.end(), pfnMaker) == v.end()) v.push_back(pfnMaker);
}

void AfxSetAccessibleRole(CWnd* pWnd, EAccessRole eRole)
{
    AfxInstallAccessibility();
    QWidget* w = pWnd ? pWnd->GetClientWidget() : nullptr;
    if (!w) return;
    QAccessible::Role role = eRole == EAccessRole::Graphic ? QAccessible::Graphic : QAccessible::Pane;
    // The view sets its role at every paint. Without this return, each paint would throw away the
    // interface that a screen reader is using.
    if (w->property(kRole).isValid() && w->property(kRole).toInt() == (int)role) return;
    w->setProperty(kRole, (int)role);
    // An interface made before the role was known goes; the next query makes the right one.
    if (QAccessibleInterface* pOld = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(pOld));
}

void AfxSetAccessibleName(CWnd* pWnd, const CString& strName, const CString& strDescription)
{
    QWidget* w = pWnd ? pWnd->GetClientWidget() : nullptr;
    if (!w) return;
    QString strNewName = ToQString(strName), strNewDescription = ToQString(strDescription);
    // Qt tells screen readers of each change.
    if (w->accessibleName() != strNewName) w->setAccessibleName(strNewName);
    if (w->accessibleDescription() != strNewDescription) w->setAccessibleDescription(strNewDescription);
}

void AfxAnnounceTreeCaret(CTreeCtrlWidget* pWidget)
{
    // While no screen reader is active, leaving here avoids making interfaces for nothing.
    if (!pWidget || !pWidget->hasFocus() || !QAccessible::isActive()) return;
    QAccessibleInterface* pTree = QAccessible::queryAccessibleInterface(pWidget);
    QAccessibleInterface* pRow = pTree ? pTree->focusChild() : nullptr;
    // The caret's row may be out of view, and then there is no part to give the focus to.
    if (!pRow) return;
    QAccessibleEvent e(pRow, QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
}
