// SPDX-License-Identifier: Apache-2.0
#include "framework/OleItemWnd.h"

#include <QWidget>

#include "framework/OleClientItem.h"
#include "framework/OleObject.h"

BOOL COleItemWnd::CreateInPlace(CWnd* pParent, const CRect& rect)
{
    return Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, pParent, 1);
}

BOOL COleItemWnd::CreateOpen(const CString& strTitle)
{
    // The title goes to the window only: a text editor would take the window text as its own.
    if (!CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, CRect(80, 80, 560, 440), nullptr, 0)) return FALSE;
    GetWidget()->setWindowTitle(QString::fromUtf8(strTitle.GetString()));
    ShowWindow(SW_SHOW);
    return TRUE;
}

QWidget* COleItemWnd::CreateControlWidget(QWidget* pParentWidget)
{
    COleEmbeddedObject* pObject = m_pItem ? m_pItem->GetEmbeddedObject() : nullptr;
    return pObject ? pObject->CreateEditor(pParentWidget) : nullptr;
}

void COleItemWnd::OnClose()
{
    // The user closed the object's own window: the item closes, keeping the edits.
    if (m_pItem) m_pItem->Close(OLECLOSE_SAVEIFDIRTY);
    else CWnd::OnClose();
}

void COleItemWnd::OnDestroy()
{
    if (COleClientItem* pItem = m_pItem) {
        m_pItem = nullptr;
        pItem->OnItemWindowDestroyed(this);
    }
    CWnd::OnDestroy();
}

void COleItemWnd::PostNcDestroy() { delete this; }
