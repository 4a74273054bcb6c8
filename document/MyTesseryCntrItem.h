// SPDX-License-Identifier: Apache-2.0
// CMyTesseryCntrItem: an embedded object in a CMyTesseryDoc. It connects the
// item to the document's views; the box map never draws it.
#pragma once
#include "framework/OleDocObjectItem.h"

class CMyTesseryDoc;

class CMyTesseryCntrItem : public COleDocObjectItem {
    DECLARE_SERIAL(CMyTesseryCntrItem)
public:
    explicit CMyTesseryCntrItem(CMyTesseryDoc* pContainer = nullptr);
    ~CMyTesseryCntrItem() override;

    CMyTesseryDoc* GetDocument() const;

    void Serialize(CArchive& ar) override;
    // Every view repaints after a change.
    void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override;
    // An inside-out object hides once its menus are gone.
    void OnDeactivateUI(BOOL bUndoable) override;
    void OnActivate() override;
    BOOL OnChangeItemPosition(const CRect& rectPos) override;
};
