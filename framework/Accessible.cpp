// SPDX-License-Identifier: Apache-2.0
#include "framework/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "framework/QtConvert.h"
#include "framework/StatusBar.h"
#include "framework/StringTable.h"
#include "framework/ToolBar.h"
#include "framework/TreeCtrl.h"
#include "framework/TreeCtrlWidget.h"

namespace {

const char kRole[] = "afxAccessibleRole";

// A part of a window that is no widget (a row, a button, a pane): its
// parent's interface owns it and says what it is.
class CPartInterface : public QAccessibleInterface {
public:
    CPartInterface(QAccessibleInterface* pParent, int nIndex) : m_pParent(pParent), m_nIndex(nIndex) {}

    bool isValid() const override { return m_pParent && m_pParent->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_pParent->window(); }
    QAccessibleInterface* parent() const override { return m_pParent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return m_eRole; }
    int Index() const { return m_nIndex; }

protected:
    QAccessibleInterface* m_pParent;
    int m_nIndex;
    QAccessible::Role m_eRole = QAccessible::StaticText;
};

// An interface of a widget whose parts are interfaces of their own, made when
// first asked for and kept until the widget goes.
class CPartsInterface : public QAccessibleWidget {
public:
    CPartsInterface(QWidget* w, QAccessible::Role eRole) : QAccessibleWidget(w, eRole) {}
    ~CPartsInterface() override
    {
        for (QAccessible::Id id : m_ids) QAccessible::deleteAccessibleInterface(id);
    }
    QAccessibleInterface* child(int nIndex) const override
    {
        if (nIndex < 0 || nIndex >= childCount()) return nullptr;
        while ((int)m_ids.size() <= nIndex) {
            QAccessibleInterface* p = MakePart((int)m_ids.size());
            m_ids.push_back(QAccessible::registerAccessibleInterface(p));
        }
        return QAccessible::accessibleInterface(m_ids[(size_t)nIndex]);
    }
    int indexOfChild(const QAccessibleInterface* pChild) const override
    {
        for (size_t i = 0; i < m_ids.size(); ++i)
            if (QAccessible::accessibleInterface(m_ids[i]) == pChild) return (int)i < childCount() ? (int)i : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* p = child(i); p && p->rect().contains(x, y)) return p;
        return nullptr;
    }
    // A bar's name is its client area's (AfxSetAccessibleName), else its window text.
    QString text(QAccessible::Text t) const override
    {
        QString str = QAccessibleWidget::text(t);
        CWnd* pWnd = Window();
        QWidget* pClient = pWnd ? pWnd->GetClientWidget() : nullptr;
        if (t == QAccessible::Name && str.isEmpty() && pClient && pClient != widget()) str = pClient->accessibleName();
        if (t == QAccessible::Description && str.isEmpty() && pClient && pClient != widget())
            str = pClient->accessibleDescription();
        if (t == QAccessible::Name && str.isEmpty() && pWnd) {
            CString strText;
            pWnd->GetWindowText(strText);
            str = ToQString(strText);
        }
        return str;
    }
    CWnd* Window() const { return CWnd::FromWidget(widget()); }

protected:
    virtual QAccessibleInterface* MakePart(int nIndex) const = 0;
    // A client rectangle of the window on the screen.
    QRect OnScreen(CWnd* pWnd, CRect rc) const
    {
        pWnd->ClientToScreen(&rc);
        return ToQRect(rc);
    }

private:
    mutable std::vector<QAccessible::Id> m_ids;
};

// ---- the tree control: the rows in view, as tree items ----

class CTreeAccessible;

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
        long long nLeft = pCtrl->GetItemStore().RowCount() - Tree()->TopRow();
        return (int)std::max(0LL, std::min<long long>(nLeft, Tree()->PageRows() + 1));
    }
    QAccessibleInterface* focusChild() const override
    {
        CTreeCtrl* pCtrl = Tree()->GetCtrl();
        CTreeNode* pCaret = pCtrl ? pCtrl->GetCaretNode() : nullptr;
        long long nRow = pCaret ? pCtrl->GetItemStore().RowOf(pCaret) : -1;
        long long nSlot = nRow - Tree()->TopRow();
        return nRow >= 0 && nSlot >= 0 && nSlot < childCount() ? child((int)nSlot) : nullptr;
    }

protected:
    QAccessibleInterface* MakePart(int nIndex) const override
    {
        return new CTreeRowAccessible(const_cast<CTreeAccessible*>(this), nIndex);
    }
};

QString CTreeRowAccessible::text(QAccessible::Text t) const
{
    auto* pTree = static_cast<CTreeAccessible*>(m_pParent);
    CTreeRow row;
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
    QRect rc(nLeft, m_nIndex * w->RowHeight(), w->TextWidth(w->GetCtrl()->GetItemStore().RowText(row)), w->RowHeight());
    return QRect(w->viewport()->mapToGlobal(rc.topLeft()), rc.size());
}

QAccessible::State CTreeRowAccessible::state() const
{
    QAccessible::State s;
    auto* pTree = static_cast<CTreeAccessible*>(m_pParent);
    CTreeRow row;
    if (!pTree->RowInView(m_nIndex, &row)) {
        s.invisible = true;
        return s;
    }
    CTreeItemStore& items = pTree->Tree()->GetCtrl()->GetItemStore();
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

// ---- the tool bar: its buttons, named by their tips ----

class CToolButtonAccessible : public CPartInterface {
public:
    CToolButtonAccessible(QAccessibleInterface* pParent, int nIndex) : CPartInterface(pParent, nIndex)
    {
        m_eRole = QAccessible::PushButton;
    }
    CToolBar* Bar() const;
    bool IsSeparator() const { return Bar() && (Bar()->GetButtonStyle(m_nIndex) & TBBS_SEPARATOR); }
    QAccessible::Role role() const override { return IsSeparator() ? QAccessible::Separator : m_eRole; }
    QString text(QAccessible::Text t) const override
    {
        CToolBar* pBar = Bar();
        if (!pBar || IsSeparator()) return QString();
        CString str;
        if (t == QAccessible::Name) {
            str = pBar->GetButtonTip(m_nIndex);
        } else if (t == QAccessible::Description) {
            if (const char* psz = AfxFindString(pBar->GetItemID(m_nIndex))) AfxExtractSubString(str, psz, 0);
        }
        return ToQString(str);
    }
    QRect rect() const override;
    QAccessible::State state() const override
    {
        QAccessible::State s;
        CToolBar* pBar = Bar();
        if (!pBar) return s;
        UINT nStyle = pBar->GetButtonStyle(m_nIndex);
        s.disabled = (nStyle & TBBS_DISABLED) != 0;
        s.checkable = (nStyle & TBBS_CHECKBOX) != 0;
        s.checked = (nStyle & TBBS_CHECKED) != 0;
        s.pressed = (nStyle & TBBS_PRESSED) != 0;
        s.invisible = (nStyle & TBBS_HIDDEN) != 0 || !pBar->IsWindowVisible();
        return s;
    }
};

class CToolBarAccessible : public CPartsInterface {
public:
    explicit CToolBarAccessible(QWidget* w) : CPartsInterface(w, QAccessible::ToolBar) {}
    CToolBar* Bar() const { return DYNAMIC_DOWNCAST(CToolBar, Window()); }
    int childCount() const override { return Bar() ? Bar()->GetCount() : 0; }
    QRect PartRect(int nIndex) const
    {
        CToolBar* pBar = Bar();
        if (!pBar) return QRect();
        CRect rc;
        pBar->GetItemRect(nIndex, &rc);
        return OnScreen(pBar, rc);
    }

protected:
    QAccessibleInterface* MakePart(int nIndex) const override
    {
        return new CToolButtonAccessible(const_cast<CToolBarAccessible*>(this), nIndex);
    }
};

CToolBar* CToolButtonAccessible::Bar() const
{
    CToolBar* pBar = static_cast<CToolBarAccessible*>(m_pParent)->Bar();
    return pBar && m_nIndex < pBar->GetCount() ? pBar : nullptr;
}

QRect CToolButtonAccessible::rect() const { return static_cast<CToolBarAccessible*>(m_pParent)->PartRect(m_nIndex); }

// ---- the status bar: its panes, named by what they show ----

class CStatusPaneAccessible : public CPartInterface {
public:
    using CPartInterface::CPartInterface;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    // A lock key's pane that is off shows nothing: it keeps its name, disabled.
    QAccessible::State state() const override;
};

class CStatusBarAccessible : public CPartsInterface {
public:
    explicit CStatusBarAccessible(QWidget* w) : CPartsInterface(w, QAccessible::StatusBar) {}
    CStatusBar* Bar() const { return DYNAMIC_DOWNCAST(CStatusBar, Window()); }
    int childCount() const override { return Bar() ? Bar()->GetCount() : 0; }
    QRect PartRect(int nIndex) const
    {
        CStatusBar* pBar = Bar();
        if (!pBar) return QRect();
        CRect rc;
        pBar->GetItemRect(nIndex, &rc);
        return OnScreen(pBar, rc);
    }

protected:
    QAccessibleInterface* MakePart(int nIndex) const override
    {
        return new CStatusPaneAccessible(const_cast<CStatusBarAccessible*>(this), nIndex);
    }
};

QString CStatusPaneAccessible::text(QAccessible::Text t) const
{
    CStatusBar* pBar = static_cast<CStatusBarAccessible*>(m_pParent)->Bar();
    if (t != QAccessible::Name || !pBar || m_nIndex >= pBar->GetCount()) return QString();
    return ToQString(pBar->GetPaneText(m_nIndex));
}

QAccessible::State CStatusPaneAccessible::state() const
{
    QAccessible::State s;
    CStatusBar* pBar = static_cast<CStatusBarAccessible*>(m_pParent)->Bar();
    if (pBar && m_nIndex < pBar->GetCount())
        s.disabled = pBar->GetShownText(m_nIndex).IsEmpty() && !pBar->GetPaneText(m_nIndex).IsEmpty();
    return s;
}

QRect CStatusPaneAccessible::rect() const { return static_cast<CStatusBarAccessible*>(m_pParent)->PartRect(m_nIndex); }

// ---- which interface a widget gets ----

QAccessibleInterface* AccessibleOf(const QString&, QObject* pObject)
{
    QWidget* w = qobject_cast<QWidget*>(pObject);
    if (!w) return nullptr;
    if (auto* pTree = dynamic_cast<CTreeCtrlWidget*>(w)) return new CTreeAccessible(pTree);
    QVariant role = w->property(kRole);
    if (role.isValid()) return new QAccessibleWidget(w, (QAccessible::Role)role.toInt());
    // The bars are known by their outer widget.
    CWnd* pWnd = CWnd::FromWidget(w);
    if (!pWnd || pWnd->GetWidget() != w) return nullptr;
    if (DYNAMIC_DOWNCAST(CToolBar, pWnd)) return new CToolBarAccessible(w);
    if (DYNAMIC_DOWNCAST(CStatusBar, pWnd)) return new CStatusBarAccessible(w);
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

void AfxSetAccessibleRole(CWnd* pWnd, EAccessRole eRole)
{
    AfxInstallAccessibility();
    QWidget* w = pWnd ? pWnd->GetClientWidget() : nullptr;
    if (!w) return;
    QAccessible::Role role = eRole == EAccessRole::Graphic ? QAccessible::Graphic : QAccessible::Pane;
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
    if (!pWidget || !pWidget->hasFocus() || !QAccessible::isActive()) return;
    QAccessibleInterface* pTree = QAccessible::queryAccessibleInterface(pWidget);
    QAccessibleInterface* pRow = pTree ? pTree->focusChild() : nullptr;
    if (!pRow) return;
    QAccessibleEvent e(pRow, QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
}
