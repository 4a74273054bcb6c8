// SPDX-License-Identifier: Apache-2.0
// COleItemWnd: the window that shows an item's object editor, either in place
// (a child of the view over the item's rectangle) or open in a window of its
// own. It deletes itself when it goes; a window destroyed from outside (with
// its view) tells its item first, so no edit is lost.
#pragma once
#include "framework/Wnd.h"

class COleClientItem;

class COleItemWnd : public CWnd {
public:
    explicit COleItemWnd(COleClientItem* pItem) : m_pItem(pItem) {}

    BOOL CreateInPlace(CWnd* pParent, const CRect& rect);
    BOOL CreateOpen(const CString& strTitle);

    COleClientItem* m_pItem;   // null once the item has let the window go

protected:
    QWidget* CreateControlWidget(QWidget* pParentWidget) override;
    void OnClose() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
};
