// SPDX-License-Identifier: Apache-2.0
// The accessible interfaces of windows whose parts are no widgets (the tree
// control's rows, a bar's buttons or panes), shared by the layers that have
// such windows (Accessible.cpp, BarAccessible.cpp).
#pragma once
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <vector>

#include "framework/QtConvert.h"
#include "framework/Wnd.h"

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
