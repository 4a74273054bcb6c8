// SPDX-License-Identifier: Apache-2.0
// What screen readers see of the tool bar and the status bar (Accessible.h).
#include "framework/BarAccessible.h"

#include "framework/Accessible.h"
#include "framework/AccessibleParts.h"
#include "framework/StatusBar.h"
#include "framework/StringTable.h"
#include "framework/ToolBar.h"

namespace {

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

// A bar whose parts are its items, each on the screen where the bar puts it.
template <class TBar, class TPart, QAccessible::Role eRole>
class CBarPartsAccessible : public CPartsInterface {
public:
    explicit CBarPartsAccessible(QWidget* w) : CPartsInterface(w, eRole) {}
    TBar* Bar() const { return dynamic_cast<TBar*>(Window()); }
    int childCount() const override { return Bar() ? Bar()->GetCount() : 0; }
    QRect PartRect(int nIndex) const
    {
        TBar* pBar = Bar();
        if (!pBar) return QRect();
        CRect rc;
        pBar->GetItemRect(nIndex, &rc);
        return OnScreen(pBar, rc);
    }

protected:
    QAccessibleInterface* MakePart(int nIndex) const override
    {
        return new TPart(const_cast<CBarPartsAccessible*>(this), nIndex);
    }
};

using CToolBarAccessible = CBarPartsAccessible<CToolBar, CToolButtonAccessible, QAccessible::ToolBar>;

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

using CStatusBarAccessible = CBarPartsAccessible<CStatusBar, CStatusPaneAccessible, QAccessible::StatusBar>;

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

QAccessibleInterface* BarAccessibleOf(CWnd* pWnd, QWidget* pOuter)
{
    if (DYNAMIC_DOWNCAST(CToolBar, pWnd)) return new CToolBarAccessible(pOuter);
    if (DYNAMIC_DOWNCAST(CStatusBar, pWnd)) return new CStatusBarAccessible(pOuter);
    return nullptr;
}

}  // namespace

void AfxInstallBarAccessibility() { AfxAddAccessibleMaker(BarAccessibleOf); }
