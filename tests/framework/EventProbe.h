// SPDX-License-Identifier: Apache-2.0
// Test helpers for code that lets events through while it works: a probe
// event that reports when it arrives, a paint counter, and a posted Escape.
#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>

// Runs its function when its posted probe event reaches it.
class CEventProbe : public QObject {
public:
    static constexpr QEvent::Type kType = QEvent::User;
    std::function<void()> m_fn;
    int m_nDelivered = 0;
    void Post() { QCoreApplication::postEvent(this, new QEvent(kType)); }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != kType) return QObject::event(e);
        ++m_nDelivered;
        if (m_fn) m_fn();
        return true;
    }
};

// Installed as an event filter, counts the paint events of its object.
class CPaintCounter : public QObject {
public:
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++m_nPaints;
        return false;
    }
};

// An Escape key press, posted to the application as the keyboard would send it.
inline void PostEscape()
{
    QCoreApplication::postEvent(qApp, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}
